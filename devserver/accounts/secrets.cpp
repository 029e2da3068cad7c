/*
 * Wraps Qt's system random generator and hash class in functions that return plain std::string
 * text.
 */
#include "accounts/secrets.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace devserver {

// The text is twice as long as the byte count: 12 bytes give 24 characters.
std::string randomHex(int bytes) {
    QByteArray raw(bytes, '\0');
    for (char& byte : raw)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return raw.toHex().toStdString();
}

// Built as text, so leading zeros survive.
std::string randomDigits(int length) {
    std::string digits;
    for (int i = 0; i < length; ++i)
        digits += static_cast<char>('0' + QRandomGenerator::system()->bounded(10));
    return digits;
}

std::string sha256Hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace devserver
