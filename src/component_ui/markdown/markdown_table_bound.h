#pragma once

#include <QByteArray>

// The table extension splits a row into cells in time growing with the square of their number,
// so one long line of pipes could hold the interface thread for seconds. No table a chat can
// show has that many columns: a line with more pipes than this never becomes a table row.
inline constexpr int maxTableRowPipes = 128;

// `utf8` with the pipes of every line holding more than maxTableRowPipes escaped, so that such
// a line renders as the text it is. Lines inside code and HTML blocks, which show their pipes
// as they stand, are left alone. Lines keep their number and order.
QByteArray boundTableRows(const QByteArray& utf8);
