/*
 * Keeps the feedback's text and picture list, and sends them in two steps: the uploads first, then
 * the text with the resulting addresses. Changes to the pictures emit imagesChanged, so views read
 * the paths again. Sending leaves both the text and the pictures in place.
 */
#include "feedback_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "component_data/data_source/remote/image_uploads.h"
#include "framework/failure.h"
#include "framework/toasts.h"
#include "user_actions.h"

FeedbackBLoC::FeedbackBLoC(QObject* parent)
    : QObject(parent)
    , m_contentController(new TextEditController(this)) {}

void FeedbackBLoC::setImages(QList<MediaData> images) {
    m_images = std::move(images);
    emit imagesChanged();
}

QCoro::Task<> FeedbackBLoC::performFeedback() {
    // The text and the paths are copied before the first wait, so later edits on the page do not
    // alter a feedback already on its way, and no member is needed after it.
    const QString content = m_contentController->text();
    if (content.isEmpty())
        throw TextFailure(emptyContent);
    QList<FilePart> pictures;
    for (const MediaData& image : m_images)
        pictures.append(FilePart{.path = image.file.filePath(), .bytes = std::nullopt});
    const QStringList urls = co_await uploadImages(std::move(pictures));
    const Bean reply = co_await Api::instance().postPublicFeedback(content, urls);
    Toasts::instance()->show(reply.displayMessage().value_or(QString()));
}

void FeedbackBLoC::feedback() {
    spawn(userAction(performFeedback()));
}

void FeedbackBLoC::moveImage(int from, int to) {
    // Both indexes must lie in the list, and a drop on the same place emits nothing. Moving 0 to 2
    // turns A, B, C into B, C, A.
    if (from < 0 || from >= m_images.size() || to < 0 || to >= m_images.size() || from == to)
        return;
    m_images.move(from, to);
    emit imagesChanged();
}

void FeedbackBLoC::removeImage(int index) {
    if (index < 0 || index >= m_images.size())
        return;
    m_images.removeAt(index);
    emit imagesChanged();
}

QStringList FeedbackBLoC::imagePaths() const {
    QStringList paths;
    for (const MediaData& image : m_images)
        paths.append(image.file.filePath());
    return paths;
}

// Replaces the whole list, and goes through setImages() so that the change is announced.
void FeedbackBLoC::setImagePaths(const QStringList& paths) {
    QList<MediaData> images;
    for (const QString& path : paths)
        images.append(MediaData{QFileInfo(path)});
    setImages(std::move(images));
}
