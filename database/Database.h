// The word database: files, browser, editing and the database prompt.
#pragma once

namespace morv {

// The browser in edit mode at the headline level, first page (main loop).
void RunDatabaseBrowser();

}  // namespace morv
