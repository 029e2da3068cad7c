#include "share_snapshot_bloc.h"

#include "component_constant/resource/app_settings.h"

void ShareSnapshotBLoC::setPayload(const QByteArray& payload) {
    if (m_payloadSet)
        return;
    m_payloadSet = true;
    m_payload = payload;
    emit payloadChanged();
}

QString ShareSnapshotBLoC::payloadUrl() const {
    if (m_payload.isEmpty())
        return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(m_payload.toBase64());
}

QString ShareSnapshotBLoC::landingUrl() const {
    return AppSettings::inviteLandingUrl();
}
