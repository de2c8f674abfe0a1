// The games' pictures and the sounds come after the launcher shows (boot.js fetches them); input
// that comes before the pictures waits for them, and the page says so meanwhile.
mergeInto(LibraryManager.library, {
  page_show_waiting: function(waiting) {
    if (Module.onWaiting) Module.onWaiting(!!waiting);
  },
});
