#pragma once
// Finds and reads asset files under one asset root.
//
// Lookup of a relative name: each search path (relative to the asset root) in order, then the
// asset root itself. No result ever lies outside the asset root: a name or search path that
// climbs out with ".." or is absolute outside the root is refused and logged. An absolute name
// inside the root is accepted as it is. Game thread only.
//
// Resolved names are cached (keyed by the name as asked for), so a name is looked up on disk
// once. The cache is cleared whenever the asset root or the search paths change, and by
// purgeCachedEntries(). Names found nowhere are not cached: a file that appears later is found
// at once. A cached file that was removed is looked up again when read; fullPathForFilename and
// isFileExist keep answering from the cache until purgeCachedEntries(), which is also what makes
// a file that appears earlier in the search order win over the one already found.

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The directory that holds the assets; stored without a trailing '/'.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const;

    // Search paths are relative to the asset root; "" or "." means the root.
    void setSearchPaths(const std::vector<std::string>& relativePaths);
    const std::vector<std::string>& getSearchPaths() const;
    void addSearchPath(const std::string& relativePath, bool front = false);

    // The full path of the first regular file found, "" when found nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets every resolved name; the next lookups go to the file system again.
    void purgeCachedEntries();
    bool isFileExist(const std::string& filename) const;
    // The file's bytes, "" / empty when found nowhere or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Where the game may write (save file, captures); ends with '/' when not empty.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Tests: root "", no search paths, writable path "", nothing cached.
    void reset();

private:
    FileUtils() = default;
    // `path` (relative to the root, or absolute) as a normalised path relative to the root,
    // "" for the root itself; false when it lies outside the root.
    bool resolveInsideRoot(const std::string& path, std::string* rel) const;
    // The lookup itself, past the cache.
    std::string findOnDisk(const std::string& filename) const;
    // The file `filename` resolves to, opened for reading; null when found nowhere or not
    // openable (logged). `path` receives the full path.
    std::FILE* openForReading(const std::string& filename, std::string* path) const;

    std::string _assetRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    // Requested name -> full path, for names that were found.
    mutable std::unordered_map<std::string, std::string> _resolved;
};

}  // namespace eng
