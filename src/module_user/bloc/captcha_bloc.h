#pragma once

#include "captcha_bloc_mixin.h"

// The code page: the code sent to the number it was opened with.
class CaptchaBLoC : public CaptchaBLoCMixin {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")

public:
    static constexpr const char* label = "输入验证码 BLoC";

    explicit CaptchaBLoC(const QString& phone, QObject* parent = nullptr);
};
