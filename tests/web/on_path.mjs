// Finds the browsers that the system's packages put on the PATH.
import fs from "node:fs";
import path from "node:path";

/// The first of the programs named that the PATH holds, or an error naming the first.
export function findOnPath(names) {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(folder, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`No ${names[0]} on the PATH.`);
}
