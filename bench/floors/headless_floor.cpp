// The floor of a headless process on this machine: a program on the libraries the headless
// runner needs (the C++ runtime, SQLite, Bullet, libpng) that starts and exits. bench/compare.sh reads
// the runner's start against it.
int main() { return 0; }
