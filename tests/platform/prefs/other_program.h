#pragma once
// Another program with the preference store open, for tests of how the store shares its file.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace prefstest {

// Another program with the store open: a child process that runs `sql` on it and holds whatever
// that leaves open (a transaction, a lock) until it is told to go.
class OtherProgram {
 public:
  OtherProgram(const std::filesystem::path& file, const std::string& sql) {
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      sqlite3* db = nullptr;
      char* error = nullptr;
      const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
      const char answer = ok ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      char done;
      (void)!::read(go[0], &done, 1);
      ::_exit(0);  // the lock goes with the process
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    char answer = 'n';
    ready_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  ~OtherProgram() { Leave(); }
  bool ready() const { return ready_; }
  void Leave() {
    if (pid_ <= 0) return;
    ::close(go_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool ready_ = false;
};

}  // namespace prefstest
