#pragma once

#include <QString>

// The plain text on the system clipboard; empty when it holds none.
QString clipboardText();
