#pragma once

#include "component_data/box/box.h"
#include "component_data/box/box_key.h"
#include "component_data/box/box_value.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

Q_DECLARE_METATYPE(BoxValue)
Q_DECLARE_METATYPE(BoxKey)

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Hex digits with spaces and line breaks; "#" starts a comment that runs to the end of the line.
QByteArray bytesFromHex(const QByteArray& annotatedHex);

// Same JSON type (integers of either sign kind count as one), same value; NaN equals NaN and
// the sign of a zero counts.
bool identical(const BoxValue& a, const BoxValue& b);
// The value as compact JSON text, for failure messages.
QString jsonText(const BoxValue& value);
// Every entry of a box as JSON text ("key=value"), in key order.
QStringList contents(const Box& box);
