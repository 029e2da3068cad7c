/*
 * Holds a creation template, lets views edit and check its fields, and streams the generated work
 * into m_workOutput. setTemplate() comes first; submit() then runs validate() and createWork(),
 * which spawns performCreateWork(). The choices and text controllers are reached through the field
 * records, while m_fieldErrors keeps one message per field by index. Each generation has a
 * subscription and a cancel token, which cancelRunning() ends together before a new start and on
 * dispose().
 */
#include "creation_form_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "component_data/model/endpoint/text_edit_controller.h"
#include "framework/actions.h"
#include "framework/error_handler.h"
#include "framework/json_variant.h"
#include "module_core/bloc/local/answer_subscription.h"
#include "module_core/bloc/local/stream_failure.h"
#include "template_entry.h"

namespace {

QString kindName(TemplateFieldType type) {
    switch (type) {
    case TemplateFieldType::textarea:
        return QStringLiteral("textarea");
    case TemplateFieldType::select:
        return QStringLiteral("select");
    case TemplateFieldType::checkbox:
        return QStringLiteral("checkbox");
    case TemplateFieldType::radio:
        return QStringLiteral("radio");
    case TemplateFieldType::input:
        // Falls out to the final return, which also covers a value outside the enumeration.
        break;
    }
    return QStringLiteral("input");
}

} // namespace

CreationFormBLoC::CreationFormBLoC(QObject* parent)
    : QObject(parent)
    , m_template(QStringLiteral("模板"))
    , m_workOutput(QStringLiteral("作品输出")) {
    // Each template published, including by republish(), tells views to read the choices again.
    connect(&m_template, &ObservableBase::changed, this, &CreationFormBLoC::choicesChanged);
    connect(&m_workOutput, &ObservableBase::changed, this, &CreationFormBLoC::outputChanged);
}

CreationFormBLoC::~CreationFormBLoC() {
    dispose();
}

void CreationFormBLoC::setTemplate(CreationTemplateDO creationTemplate) {
    m_template.add(std::move(creationTemplate));
    // Sized after the template is stored because fieldCount() reads it; every field starts with an
    // empty message.
    m_fieldErrors = QStringList(fieldCount());
    emit templateChanged();
    emit fieldErrorsChanged();
}

void CreationFormBLoC::setTemplateArgument(const QVariant& argument) {
    if (!argument.isValid() || argument.isNull())
        return; // none handed over (yet)
    try {
        // If the conversion throws, setTemplate() is not reached and the previous template stays.
        setTemplate(templateFromArgument(argument));
    } catch (...) {
        handleError(std::current_exception());
    }
}

QVariant CreationFormBLoC::templateArgument() const {
    return m_template.value() ? QVariant::fromValue(*m_template.value()) : QVariant();
}

void CreationFormBLoC::dispose() {
    if (m_disposed)
        return;
    // From here on performCreateWork() returns at once, and the destructor's second call does
    // nothing.
    m_disposed = true;
    cancelRunning();
    m_template.close();
    m_workOutput.close();
}

void CreationFormBLoC::cancelRunning() {
    // The subscription ends before the token is cancelled, so the handlers are cut off first.
    if (m_work)
        m_work->cancel();
    m_work.reset();
    if (m_cancelToken) {
        m_cancelToken->cancel();
        // Deletion waits for the event loop, and the QPointer then clears itself unless a newer
        // token has replaced this one.
        m_cancelToken->deleteLater();
    }
}

QCoro::Task<> CreationFormBLoC::performCreateWork() {
    if (m_disposed || !m_template.value())
        co_return;
    cancelRunning();
    m_cancelToken = new CancelToken(this);
    // A template without an id is sent as 0.
    const CreationTemplateDO& creation = *m_template.value();
    // The handlers run only while this holder lives: dispose() cancels the subscription.
    m_work = AnswerSubscription::listen(
        ApiX::createWork(m_cancelToken, creationFields(creation), creation.id.value_or(0)),
        {.record = [this](const MessageResultDO& record) { m_workOutput.add(record); },
         .error = [](std::exception_ptr error) { reportStreamFailure(error); },
         .done = {}});
}

std::optional<CreationTemplateFieldDO> CreationFormBLoC::fieldAt(int index) const {
    if (!m_template.value())
        return std::nullopt;
    const QList<CreationTemplateFieldDO> fields = m_template.value()->fieldList();
    if (index < 0 || index >= fields.size())
        return std::nullopt;
    return fields.at(index);
}

QVariantMap CreationFormBLoC::field(int index) const {
    const std::optional<CreationTemplateFieldDO> found = fieldAt(index);
    if (!found)
        return {};
    const CreationTemplateFieldDO& field = *found;
    QVariantMap view{
        {QStringLiteral("id"), field.id.value_or(QString())},
        {QStringLiteral("name"), field.name.value_or(QString())},
        {QStringLiteral("kind"), kindName(field.fieldType())},
        {QStringLiteral("required"), field.required.value_or(false)},
        {QStringLiteral("hint"), field.hint()},
        {QStringLiteral("max"), field.wordRange().max},
    };
    // Other kinds have no "controller" key at all, so a view must look at "kind" before using it.
    if (isTextField(field))
        view.insert(QStringLiteral("controller"), QVariant::fromValue(field.controller()));
    return view;
}

QVariantList CreationFormBLoC::choices() const {
    QVariantList all;
    if (!m_template.value())
        return all;
    for (const CreationTemplateFieldDO& field : m_template.value()->fieldList()) {
        // A text field still adds an empty list, so positions match the field indexes: a text
        // field followed by a radio field with two options gives [[], [first, second]].
        QVariantList options;
        if (!isTextField(field)) {
            for (const FieldOptionDO& option : field.optionList())
                options.append(QVariantMap{{QStringLiteral("value"), option.value},
                                           {QStringLiteral("isSelected"), option.isSelected}});
        }
        // The QVariant wrapper keeps the options as one nested entry; appending the list itself
        // would merge its items into the outer list.
        all.append(QVariant(options));
    }
    return all;
}

void CreationFormBLoC::choose(int fieldIndex, int optionIndex) {
    const std::optional<CreationTemplateFieldDO> field = fieldAt(fieldIndex);
    if (!field || optionIndex < 0 || optionIndex >= field->optionList().size())
        return;
    // fieldAt() returns a copy, so this relies on copies of a field sharing one option list. If
    // the list were copied deeply, choices() would not show the change.
    QList<FieldOptionDO>& options = field->optionList();
    // With three options and optionIndex 1 the flags become false, true, false; choosing the
    // selected option again keeps it selected.
    for (int i = 0; i < options.size(); ++i)
        options[i].isSelected = i == optionIndex;
    republish();
}

void CreationFormBLoC::toggle(int fieldIndex, int optionIndex) {
    const std::optional<CreationTemplateFieldDO> field = fieldAt(fieldIndex);
    if (!field || optionIndex < 0 || optionIndex >= field->optionList().size())
        return;
    // Edits the shared option list as choose() does, but leaves the other options alone.
    FieldOptionDO& option = field->optionList()[optionIndex];
    option.isSelected = !option.isSelected;
    republish();
}

void CreationFormBLoC::republish() {
    // The choices live on the field records, so the same template published again redraws them.
    if (m_template.value())
        m_template.add(*m_template.value());
}

bool CreationFormBLoC::validateField(int index) {
    const std::optional<CreationTemplateFieldDO> field = fieldAt(index);
    // An index without a field or an error slot counts as passed.
    if (!field || index >= m_fieldErrors.size())
        return true;
    const QString error = isTextField(*field)
                              ? lengthError(field->wordRange(), field->controller()->text())
                              : QString();
    // The signal goes out only when the message differs, so repeated checks of an unchanged field
    // do not redraw the views.
    if (m_fieldErrors[index] != error) {
        m_fieldErrors[index] = error;
        emit fieldErrorsChanged();
    }
    return error.isEmpty();
}

bool CreationFormBLoC::validate() {
    bool valid = true;
    // validateField() stands before && so that it runs for every field; the other way round, the
    // first failure would stop the checks and later fields would keep old messages.
    for (int index = 0; index < fieldCount(); ++index)
        valid = validateField(index) && valid;
    return valid;
}

void CreationFormBLoC::createWork() {
    // The wrapper awaits the bool task and drops its result, giving spawn() a task without one.
    // The task is a parameter, so it lives in the coroutine frame.
    spawn([](QCoro::Task<bool> action) -> QCoro::Task<> {
        co_await std::move(action);
    }(runAction(performCreateWork())));
}

void CreationFormBLoC::submit() {
    if (validate())
        createWork();
}

QString CreationFormBLoC::title() const {
    return m_template.value() ? m_template.value()->name.value_or(QString()) : QString();
}

int CreationFormBLoC::fieldCount() const {
    return m_template.value() ? int(m_template.value()->fieldList().size()) : 0;
}

QString CreationFormBLoC::outputText() const {
    const auto& output = m_workOutput.value();
    // Two levels can be empty, the value itself and the record inside it; either one gives an
    // empty string.
    return output && *output ? (*output)->displayText() : QString();
}
