#pragma once

#include <QHashFunctions>
#include <QString>

// One choice of a template field. It has no JSON form.
struct FieldOptionDO {
    QString value{};
    bool isSelected = false;

    friend bool operator==(const FieldOptionDO& a, const FieldOptionDO& b) {
        return a.value == b.value;
    }
};

inline size_t qHash(const FieldOptionDO& option, size_t seed = 0) {
    return qHash(option.value, seed);
}
