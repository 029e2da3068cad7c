/*
 * Fills the creations list with a single empty page, which counts as loaded data because the list
 * accepts empty values.
 */
#include "creation_results_blocs.h"

#include "framework/actions.h"

MyCreationBLoC::MyCreationBLoC(QObject* parent)
    : QObject(parent)
    , m_creationList(QStringLiteral("创作列表"), std::nullopt, {.acceptEmpty = true}) {}

void MyCreationBLoC::init() {
    spawn(performLoadPage());
}

QCoro::Task<> MyCreationBLoC::performLoadPage() {
    m_creationList.addPage({});
    co_return;
}
