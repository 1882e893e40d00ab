// The page's file system keeps the working folder in memory; the back-end
// saves the whole folder to IndexedDB between steps (WebBackend::NextKey,
// and the page after a button's command). A forced write (fsync, which every
// database edit makes several times) therefore does nothing more here. It
// must not save the folder itself: that would store the copy and the journal
// of an edit still in progress, and it would wait for IndexedDB, which the
// page's import cannot do, since it runs while the program is already
// suspended in a key wait and suspensions do not nest.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return FS.getStream(fd) ? 0 : 8;  // 8: EBADF, as the system answers for a closed number
  },
});
