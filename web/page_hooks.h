#pragma once
// What the page (and the browser test driving it) may ask the running game:
// read-only queries, exported to JavaScript as Module.ccall functions.

namespace av::app {

class WindowSession;

/// The session the page's queries read from (it lives as long as the page).
void expose_to_page(WindowSession& session);

}  // namespace av::app
