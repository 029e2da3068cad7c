#pragma once

// Facts about the platform the program runs on.
class Flags {
public:
    static bool isMobile();  // Android or iOS
    static bool isDesktop(); // Linux, macOS, Windows (and Fuchsia)
    static bool isApple();   // iOS or macOS

    enum class Platform { Linux, MacOS, Windows, Android, IOS, Fuchsia };
    static Platform platform();

    // Test seam: behave as `platform` from now on (phone behaviours on this machine).
    static void overrideForTest(Platform platform);
    static void clearOverrideForTest();
};
