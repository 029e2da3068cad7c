#pragma once

// Hands the workspace routes' arguments to their screens: the creation form gets its template,
// the result pages take none (whatever a link carries). Call once at start-up.
void registerWorkspaceRoutes();
