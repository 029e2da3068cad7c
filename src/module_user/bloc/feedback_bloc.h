#pragma once

#include "component_data/model/endpoint/media_data.h"
#include "component_data/model/endpoint/text_edit_controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A feedback: its text and, on phones, up to four pictures in the order they will be sent.
class FeedbackBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextEditController* contentController READ contentController CONSTANT)
    // The pictures' local paths.
    Q_PROPERTY(QStringList images READ imagePaths WRITE setImagePaths NOTIFY imagesChanged)

public:
    static constexpr const char* label = "反馈 BLoC";
    static inline const QString emptyContent = QStringLiteral("请输入反馈内容哦");

    explicit FeedbackBLoC(QObject* parent = nullptr);
    ~FeedbackBLoC() override;

    TextEditController* contentController() const { return m_contentController; }
    const QList<MediaData>& images() const { return m_images; }
    void setImages(QList<MediaData> images);

    // Refuses an empty text; uploads every picture at once, then sends the text with their
    // addresses in picture order and shows the reply. One failed upload sends nothing.
    QCoro::Task<> performFeedback();

    // For views: under the loading overlay, a failure to the error handler. The content stays.
    Q_INVOKABLE void feedback();
    // Moves the picture at `from` to `to` (a drop in the grid).
    Q_INVOKABLE void moveImage(int from, int to);
    Q_INVOKABLE void removeImage(int index);

signals:
    void imagesChanged();

private:
    QStringList imagePaths() const;
    void setImagePaths(const QStringList& paths);

    TextEditController* m_contentController;
    QList<MediaData> m_images;
};
