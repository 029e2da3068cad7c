#pragma once

#include <QString>

// A long answer as the service writes them: prose, lists, one table and three code blocks,
// grown to about `bytes` of UTF-8 by repeating sections between a similar first and last one.
QString sampleAnswer(qsizetype bytes);

// A short answer with a table and highlighted code, for the screenshot.
QString screenshotAnswer();
