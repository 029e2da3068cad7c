#pragma once

// Applies the developer switches of this build (none in builds that ship): running as a phone
// platform (with a simulated package download service on Android), and the scripted
// recogniser behind "asr_plugin".
void applyDeveloperSwitches();
