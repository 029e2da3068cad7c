/*
 * Holds a feedback's pictures and sends them with its text. Replacing the list, removing a picture
 * and destroying the object release the picked copies that drop out, while reordering releases
 * nothing. Sending copies the text and the paths before its first suspension, so later edits do
 * not alter the text or the list of paths in that request. Neither is cleared afterwards.
 */
#include "feedback_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "component_data/data_source/remote/image_uploads.h"
#include "component_ui/media/picked_files.h"
#include "framework/failure.h"
#include "framework/toasts.h"
#include "user_actions.h"

#include <algorithm>

namespace {

// The picked copies among `before` that `after` no longer holds are removed.
void releaseDropped(const QList<MediaData>& before, const QList<MediaData>& after) {
    // Compares files, not positions: going from [a, b] to [b, c] releases only a.
    for (const MediaData& image : before)
        if (std::none_of(after.begin(), after.end(),
                         [&](const MediaData& kept) { return kept.file == image.file; }))
            releasePickedFile(image.file.filePath());
}

} // namespace

FeedbackBLoC::FeedbackBLoC(QObject* parent)
    : QObject(parent)
    , m_contentController(new TextEditController(this)) {}

// The feedback may be sent again while its page is open, so its pictures go with the page.
FeedbackBLoC::~FeedbackBLoC() {
    // Against an empty list none_of is true for each picture, so all are released.
    releaseDropped(m_images, {});
}

void FeedbackBLoC::setImages(QList<MediaData> images) {
    // Has to run before the assignment, which overwrites the old list the comparison needs.
    releaseDropped(m_images, images);
    m_images = std::move(images);
    emit imagesChanged();
}

QCoro::Task<> FeedbackBLoC::performFeedback() {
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
    // Equal positions also return here, so a drop in place emits no signal.
    if (from < 0 || from >= m_images.size() || to < 0 || to >= m_images.size() || from == to)
        return;
    // With [a, b, c], moving 0 to 2 gives [b, c, a].
    m_images.move(from, to);
    emit imagesChanged();
}

void FeedbackBLoC::removeImage(int index) {
    if (index < 0 || index >= m_images.size())
        return;
    // Released before removeAt, because the path is read from the element itself.
    releasePickedFile(m_images.at(index).file.filePath());
    m_images.removeAt(index);
    emit imagesChanged();
}

QStringList FeedbackBLoC::imagePaths() const {
    QStringList paths;
    for (const MediaData& image : m_images)
        paths.append(image.file.filePath());
    return paths;
}

void FeedbackBLoC::setImagePaths(const QStringList& paths) {
    QList<MediaData> images;
    for (const QString& path : paths)
        images.append(MediaData{QFileInfo(path)});
    // Going through setImages makes a write from a view release the dropped copies too.
    setImages(std::move(images));
}
