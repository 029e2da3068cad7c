#pragma once

#include "component_data/model/endpoint/creation_template_do.h"
#include "module_core/bloc/catalogue_list.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The template catalogue of the phone's workspace tab: the writing templates the service
// offers, the last list shown at once from the persisted-values box.
class WorkspaceBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ObservableBase* templateList READ templateListValue CONSTANT)

public:
    static constexpr const char* label = "创作空间 BLoC";
    static inline const QString templateListKey = QStringLiteral("WorkspaceBLoC/templateList");

    explicit WorkspaceBLoC(QObject* parent = nullptr);
    ~WorkspaceBLoC() override;

    // Loads the template list from the service; a failure becomes the list's error.
    Q_INVOKABLE void init();
    Q_INVOKABLE void dispose();

    QCoro::Task<> performLoad();
    CatalogueList<CreationTemplateDO>& templateList() { return m_templateList; }

    // Opens the creation form of the template at `row`. The form gets the record itself, whose
    // fields keep what was entered until the list is loaded again.
    Q_INVOKABLE void openTemplate(int row);

private:
    ObservableBase* templateListValue() { return &m_templateList; }

    CatalogueList<CreationTemplateDO> m_templateList;
    bool m_disposed = false;
};
