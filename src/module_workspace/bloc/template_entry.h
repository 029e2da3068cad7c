#pragma once

#include "component_data/model/endpoint/creation_template_do.h"
#include "framework/json_variant.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

// What the creation form makes of a template's fields: their checks and the request's values.

// The check of a text field: "" when `text` fits the range, else the message shown under the
// field. A bound of 0 (or none given) sets no limit on that side.
QString lengthError(const WordRange& range, const QString& text);

// The request's field map: each field's id to its entry, in the template's order: the text for
// text fields, the first selected choice for choice fields, null when none is selected.
Json creationFields(const CreationTemplateDO& creationTemplate);

// Whether the field is entered as text (single or multiple lines).
bool isTextField(const CreationTemplateFieldDO& field);

// The template a route argument carries: the record itself (so the form keeps the entries kept
// with its fields) or its JSON form (a link or a test). Fails for anything else.
CreationTemplateDO templateFromArgument(const QVariant& argument);

Q_DECLARE_METATYPE(CreationTemplateDO)
