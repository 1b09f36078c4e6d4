/*
 * Installs services with a scripted document source holding the given values, then initializes
 * analytics; the order matters, since Initialize has to find the scripted source.
 */
#include "support/remote_values.h"

#include <memory>

#include "platform/services/scripted_document_source.h"
#include "platform/services/services.h"

namespace gametest {

void UseRemoteValues(const std::map<std::string, std::string>& values) {
  engine::ServiceDrivers drivers;
  drivers.documents =
      std::make_shared<engine::ScriptedDocumentSource>(engine::DocumentSet{{}, values}, engine::ScriptedFetch::Ok);
  engine::Services::Install(std::move(drivers));
  engine::Services::Analytics().Initialize();
}

}  // namespace gametest
