#pragma once
// What the page may ask of the running game, exported to JavaScript (called
// with Module.ccall): saving when the page is hidden or left, and read-only
// queries that the browser test drives the game with.

namespace av::app {

class WindowSession;

/// The session the page's queries read from (it lives as long as the page).
void expose_to_page(WindowSession& session);

}  // namespace av::app
