#pragma once

#include "component_data/model/endpoint/creation_do.h"
#include "framework/observable/list_value.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The user's creations. No source of them exists yet: every page loads empty.
class MyCreationBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ObservableBase* creationList READ creationListValue CONSTANT)

public:
    static constexpr const char* label = "我的创作 BLoC";

    explicit MyCreationBLoC(QObject* parent = nullptr);

    // Loads the first page.
    Q_INVOKABLE void init();
    Q_INVOKABLE void dispose() { m_creationList.close(); }
    QCoro::Task<> performLoadPage();

    PagedList<CreationDO>& creationList() { return m_creationList; }

private:
    ObservableBase* creationListValue() { return &m_creationList; }
    PagedList<CreationDO> m_creationList;
};

// The detail page of one creation keeps no state.
class CreationDetailBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* label = "创作详情 BLoC";
    using QObject::QObject;
};
