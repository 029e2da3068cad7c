/*
 * Loads the template catalogue into a list and opens the form for a chosen row. dispose() closes
 * the list and turns later init() calls into no-ops; the destructor calls it too, so an explicit
 * call beforehand is optional.
 */
#include "workspace_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "module_core/router/navigator.h"
#include "template_entry.h"

WorkspaceBLoC::WorkspaceBLoC(QObject* parent)
    : QObject(parent)
    , m_templateList(QStringLiteral("模板列表"), templateListKey,
                     [] { return Api::instance().getCreationTemplates(); }) {}

WorkspaceBLoC::~WorkspaceBLoC() {
    dispose();
}

void WorkspaceBLoC::init() {
    if (!m_disposed)
        spawn(performLoad());
}

void WorkspaceBLoC::dispose() {
    if (m_disposed)
        return;
    // Set before closing, so a dispose() call made while the list closes returns at once.
    m_disposed = true;
    m_templateList.close();
}

QCoro::Task<> WorkspaceBLoC::performLoad() {
    co_await m_templateList.update();
}

void WorkspaceBLoC::openTemplate(int row) {
    // A row for which the list has no record opens nothing.
    if (const std::optional<CreationTemplateDO> found = m_templateList.at(row))
        Navigator::instance()->push(QStringLiteral("/workspace/creation_form"),
                                    {{QStringLiteral("template"), QVariant::fromValue(*found)}});
}
