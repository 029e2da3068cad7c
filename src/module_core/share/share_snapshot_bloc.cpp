/*
 * Keeps the captured picture and its pages as PNG bytes and builds what QML reads from them at
 * each call. Image sources are base64 data URLs, so a picture can be shown without a file on disk.
 */
#include "share_snapshot_bloc.h"

#include "component_constant/resource/app_settings.h"

void ShareSnapshotBLoC::setPayload(const QByteArray& payload) {
    // An empty payload (none given yet) doesn't count as the first.
    if (m_payloadSet || payload.isEmpty())
        return;
    // Set before the signal goes out, so a handler that assigns the payload again is turned away.
    m_payloadSet = true;
    m_payload = payload;
    emit payloadChanged();
}

namespace {

QString pngUrl(const QByteArray& png) {
    // Empty bytes give an empty source, not a data URL without a picture.
    if (png.isEmpty())
        return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

QString ShareSnapshotBLoC::payloadUrl() const {
    return pngUrl(m_payload);
}

QString ShareSnapshotBLoC::landingUrl() const {
    return AppSettings::inviteLandingUrl();
}

QVariantList ShareSnapshotBLoC::pages() const {
    QVariantList pages;
    for (const QByteArray& page : m_pages)
        pages.append(page);
    return pages;
}

QStringList ShareSnapshotBLoC::pageUrls() const {
    QStringList urls;
    for (const QByteArray& page : m_pages)
        urls.append(pngUrl(page));
    return urls;
}

void ShareSnapshotBLoC::addPage(const QByteArray& png) {
    m_pages.append(png);
    emit pagesChanged();
}

void ShareSnapshotBLoC::clearPages() {
    m_pages.clear();
    emit pagesChanged();
}
