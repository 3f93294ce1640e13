// What the saves use of Emscripten's IndexedDB file system beyond its public calls: the open connection of each
// mounted folder, and the database's store and version. They are that file system's own, which may change with any
// release, so they are used here alone, and the line below names the release they were read from: the web build
// stops when the compiler is of another, until they have been checked against it and the line changed with them.
// The browser test reads the same line, for the database it makes and reads itself.
// idbfs: {"emscripten": "3.1.6", "store": "FILE_DATA", "version": 21, "index": "timestamp"}
Module.idbfs = {
  /// The connection kept open for the folder, or undefined.
  connection: (folder) => IDBFS.dbs[folder],
  /// Forgets that connection, so that the next use opens one again.
  forget: (folder) => delete IDBFS.dbs[folder],
  /// Opens the folder's database, or gives the connection kept: `then(error, database)`.
  open: (folder, then) => IDBFS.getDB(folder, then),
  store: () => IDBFS.DB_STORE_NAME,
};
