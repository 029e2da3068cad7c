/*
 * Helpers for the box tests: they read and write raw files, build bytes from annotated hex,
 * compare values more strictly than == does, and print values for failure messages.
 */
#include "box_test_support.h"

#include <QFile>
#include <cmath>

QByteArray readBytes(const QString& path) {
    // A file that cannot be opened gives the same empty result as an empty file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Opening truncates an existing file, and the destructor closes it, so the bytes are written
    // out on return.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray bytesFromHex(const QByteArray& annotatedHex) {
    QByteArray digits;
    for (QByteArray line : annotatedHex.split('\n')) {
        // Comments must go first, because fromHex would take letters such as the "bad" in "# bad"
        // for digits. It skips the spaces by itself.
        if (const qsizetype comment = line.indexOf('#'); comment >= 0)
            line.truncate(comment);
        digits += line;
    }
    return QByteArray::fromHex(digits);
}

bool identical(const BoxValue& a, const BoxValue& b) {
    // Signed and unsigned 5 are of one kind, while 5 and 5.0 are not.
    const auto kind = [](const BoxValue& v) {
        return v.is_number_integer() ? BoxValue::value_t::number_integer : v.type();
    };
    if (kind(a) != kind(b))
        return false;
    switch (a.type()) {
    case BoxValue::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) && std::isnan(y);
        // == alone would call 0.0 and -0.0 equal, hence the sign check.
        return x == y && std::signbit(x) == std::signbit(y);
    }
    case BoxValue::value_t::array:
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!identical(a[i], b[i]))
                return false;
        return true;
    case BoxValue::value_t::object: {
        if (a.size() != b.size())
            return false;
        // The sizes are equal, so both iterators reach their end together.
        auto x = a.items().begin();
        auto y = b.items().begin();
        for (; x != a.items().end(); ++x, ++y)
            if (x.key() != y.key() || !identical(x.value(), y.value()))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

QString jsonText(const BoxValue& value) {
    // Invalid UTF-8 is replaced instead of throwing, so a damaged string can still be printed.
    return QString::fromStdString(value.dump(-1, ' ', false, BoxValue::error_handler_t::replace));
}

QStringList contents(const Box& box) {
    QStringList lines;
    for (const BoxKey& key : box.keys())
        lines << jsonText(key.toJson()) + '=' + jsonText(*box.find(key));
    return lines;
}
