/*
 * Carries SDK notices to a unit on the main thread. The subscription is by ad kind, so notices are
 * logged first and then filtered by unit id.
 */
#include "ads/mediation_provider.h"
#include "ads/mediation_notice_lines.h"
#include "ads/mediation_units.h"
#include "platform/core/log.h"

using engine::AdNotification;

void MediationChannel::Open(MediationProvider& provider, engine::AdKind kind, const std::string& unitId,
                            std::function<void(const AdNotification&)> handle) {
  m_sdk = &provider.Sdk();
  // On the SDK's thread: nothing but the hand-off.
  m_id = m_sdk->Subscribe(kind, [&provider, unitId, handle = std::move(handle)](const AdNotification& n) {
    provider.PostToMainThread([n, unitId, handle] {
      const std::optional<std::string> line = MediationNoticeLine(n);
      // A notice without a line is dropped before the handler, so each notice a unit reacts to
      // needs one in MediationNoticeLine.
      if (!line) return;
      engine::Debug::Log(*line);
      if (n.notice < engine::AdNotice::SourceLoadStarted && n.unitId == unitId) handle(n);
    });
  });
}

MediationChannel::~MediationChannel() {
  if (m_sdk) m_sdk->Unsubscribe(m_id);
}
