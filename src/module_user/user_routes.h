#pragma once

// Gives the account screens' routes their state holders and steps. Run once at start-up, before
// the frame shows a route.
void installUserRoutes();
