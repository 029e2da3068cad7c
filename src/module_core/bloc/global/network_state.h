#pragma once

#include "framework/observable/kinds.h"

// The device's connectivity as the platform reports it.
enum class NetworkState { none, mobile, wifi, ethernet, bluetooth, other };

// Connectivity changes of the platform; the current state is delivered first when known.
StreamSource<NetworkState> platformConnectivity();
