#pragma once

// One earlier creation of the user. The service offers no list of them yet, so it has no fields
// and the results page always shows an empty list.
struct CreationDO {};
