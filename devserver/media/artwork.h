#pragma once

#include <string>

namespace devserver {

// Pictures that the catalogue records point to, drawn as PNG at start-up. They carry shapes
// only: text would need a font database, which a plain QImage cannot count on.
constexpr int bannerVariants = 3;
constexpr int badgeVariants = 6;

// 976 x 400 (the banner's ratio 2.44): a gradient with chat bubbles.
std::string bannerPng(int variant);
// 256 x 256: a round badge for assistants and templates.
std::string badgePng(int variant);

} // namespace devserver
