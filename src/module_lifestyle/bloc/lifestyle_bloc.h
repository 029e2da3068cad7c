#pragma once

#include "component_data/model/chat/prompt_do.h"
#include "component_data/model/chat/session_do.h"
#include "module_core/bloc/catalogue_list.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The assistant catalogue of the phone's lifestyle tab: the assistants the service offers, the
// last list shown at once from the persisted-values box, and each assistant's lasting session.
class LifestyleBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ObservableBase* lifestyleList READ lifestyleListValue CONSTANT)

public:
    static constexpr const char* label = "生活助手 BLoC";
    static inline const QString lifestyleListKey = QStringLiteral("LifestyleBLoC/lifestyleList");

    explicit LifestyleBLoC(QObject* parent = nullptr);
    ~LifestyleBLoC() override;

    // Loads the assistant list from the service; a failure becomes the list's error.
    Q_INVOKABLE void init();
    Q_INVOKABLE void dispose();

    QCoro::Task<> performLoad();
    // The assistant's session as the store keeps it (with the user's own title, instruction,
    // avatar and the summary of its messages); made and stored only when none is stored yet.
    static SessionDO assistantSession(const PromptDO& assistant);

    CatalogueList<PromptDO>& lifestyleList() { return m_lifestyleList; }

    // Opens the chat of the assistant at `row` of the list.
    Q_INVOKABLE void openAssistant(int row);

private:
    ObservableBase* lifestyleListValue() { return &m_lifestyleList; }

    CatalogueList<PromptDO> m_lifestyleList;
    bool m_disposed = false;
};
