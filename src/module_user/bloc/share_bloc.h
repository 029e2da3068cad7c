#pragma once

#include "component_data/model/endpoint/inviter_do.h"
#include "framework/observable/kinds.h"

#include <QtQml/qqmlregistration.h>

// The share centre: how many friends entered the user's invitation code. The figures of the last
// visit are kept, and shown until fresh ones arrive.
class ShareBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ObservableBase* inviter READ inviterValue CONSTANT)

public:
    static constexpr const char* label = "分享中心 BLoC";
    static inline const QString inviterKey = QStringLiteral("ShareBLoC/inviter");

    explicit ShareBLoC(QObject* parent = nullptr);

    // Starts from an empty record, so the count reads 0 before the first fetch.
    Fetchable<std::optional<InviterDO>>& inviter() { return m_inviter; }

    // Fetches fresh figures without waiting; a failure becomes the value's error.
    void refresh();

private:
    ObservableBase* inviterValue() { return &m_inviter; }

    Fetchable<std::optional<InviterDO>> m_inviter;
};
