#pragma once

#include "component_data/data_source/remote/cancel_token.h"
#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/endpoint/creation_template_do.h"
#include "framework/observable/kinds.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AnswerSubscription;

// The creation form: a template's fields, their checks, and the text the service writes from
// them, streamed into the work output. The route hands over the template before init().
class CreationFormBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant creationTemplate WRITE setTemplateArgument READ templateArgument NOTIFY
                   templateChanged)
    Q_PROPERTY(QString title READ title NOTIFY templateChanged)
    Q_PROPERTY(int fieldCount READ fieldCount NOTIFY templateChanged)
    // Per field, its choices as {value, isSelected} (empty for text fields).
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)
    // Per field, the message of its failed check after the last submit ("" when it passed).
    Q_PROPERTY(QStringList fieldErrors READ fieldErrors NOTIFY fieldErrorsChanged)
    Q_PROPERTY(ObservableBase* workOutput READ workOutputValue CONSTANT)
    Q_PROPERTY(QString outputText READ outputText NOTIFY outputChanged)

public:
    static constexpr const char* label = "创作空间表单 BLoC";

    explicit CreationFormBLoC(QObject* parent = nullptr);
    ~CreationFormBLoC() override;

    void setTemplate(CreationTemplateDO creationTemplate);
    const CreationTemplateDO& creationTemplate() const { return *m_template.value(); }
    Q_INVOKABLE void init() {}
    // Cancels the request still running and ends the holder's values.
    Q_INVOKABLE void dispose();

    // Starts one generation with the fields as entered; returns once the request is on its way.
    // A generation still running is cancelled first, so only one request writes the output.
    QCoro::Task<> performCreateWork();

    OptionalValue<MessageResultDO>& workOutput() { return m_workOutput; }
    // The token of the request running now (none before the first generation).
    CancelToken* currentCancelToken() const { return m_cancelToken; }

    // For views.
    QString title() const;
    int fieldCount() const;
    QVariantList choices() const;
    QStringList fieldErrors() const { return m_fieldErrors; }
    // The work output's text with the cursor while it is being written; "" before any.
    QString outputText() const;
    // {id, name, kind, required, hint, max, controller} of the field at `index`.
    Q_INVOKABLE QVariantMap field(int index) const;
    // Choosing makes the option the field's only selected one (drop-downs, radio buttons).
    Q_INVOKABLE void choose(int fieldIndex, int optionIndex);
    // Ticks or unticks one check box.
    Q_INVOKABLE void toggle(int fieldIndex, int optionIndex);
    // Checks one field (text fields only); its message goes to fieldErrors. Returns whether it
    // passed.
    Q_INVOKABLE bool validateField(int index);
    // Checks every field. Returns whether all passed.
    Q_INVOKABLE bool validate();
    // Starts a generation under the loading overlay; a failure to start goes to the common
    // error handler.
    Q_INVOKABLE void createWork();
    // Validates, then starts a generation (for a form without the route's form wrapper).
    Q_INVOKABLE void submit();

signals:
    void templateChanged();
    void choicesChanged();
    void fieldErrorsChanged();
    void outputChanged();

private:
    void setTemplateArgument(const QVariant& argument);
    QVariant templateArgument() const;
    ObservableBase* workOutputValue() { return &m_workOutput; }
    std::optional<CreationTemplateFieldDO> fieldAt(int index) const;
    void republish();
    void cancelRunning();

    Observable<CreationTemplateDO> m_template;
    OptionalValue<MessageResultDO> m_workOutput;
    QStringList m_fieldErrors;
    QPointer<CancelToken> m_cancelToken;
    std::shared_ptr<AnswerSubscription> m_work;
    bool m_disposed = false;
};
