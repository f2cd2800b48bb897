/*
 * Turns asset names into full paths under one root directory and reads those files whole. Every
 * name and search path is first split into parts and rebuilt relative to the root, which is where
 * one that climbs out is refused. A read goes through openForReading, which asks
 * fullPathForFilename, which answers from the cache or falls back to findOnDisk. The root, search
 * paths and cache are shared state of a single instance, and changing the root or the search paths
 * empties the cache because its entries were worked out from them.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "FileUtils";

// Splits on '/', drops empty and "." parts and resolves ".." against the parts before it.
// False when a ".." would climb above the start. Purely lexical: symlinks are not followed.
bool normaliseParts(const std::string& path, std::vector<std::string>* parts) {
    size_t i = 0;
    // The bound is <= so that the last part, which has no '/' after it, is handled too.
    // "a/./b/../c" leaves a, c; an empty path gives one empty part, which is skipped, and so
    // succeeds with no parts.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // On failure the parts after this ".." are never read, so callers that check the
            // result must not use the list.
            if (parts->empty()) return false;
            parts->pop_back();
            continue;
        }
        parts->push_back(std::move(part));
    }
    return true;
}

std::string joinParts(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

// Directories and missing paths both give false, so a folder that has the wanted name does not end
// the search.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
    std::vector<std::string> parts;
    // Absolute paths cannot climb above "/", so a failed ".." here just stops at the top.
    normaliseParts(ec ? dir : p.lexically_normal().string(), &parts);
    // Rebuilding from parts removes any trailing '/'. A root of "/" has no parts and stays "/", a
    // case findOnDisk handles when it joins paths.
    _assetRoot = "/" + joinParts(parts);
    _resolved.clear();
}

const std::string& FileUtils::getAssetRoot() const {
    // Unset means the working directory, fixed at first use.
    if (_assetRoot.empty()) const_cast<FileUtils*>(this)->setAssetRoot(".");
    return _assetRoot;
}

bool FileUtils::resolveInsideRoot(const std::string& path, std::string* rel) const {
    std::vector<std::string> parts;
    if (!path.empty() && path[0] == '/') {
        std::vector<std::string> rootParts;
        normaliseParts(getAssetRoot(), &rootParts);
        // Whole parts are compared, not characters: with root "/data/res", "/data/res/img/a.png"
        // gives "img/a.png", while "/data/resource/a.png" is refused. The size test must come
        // before std::equal, which would otherwise read past the end of a shorter path.
        if (!normaliseParts(path, &parts) || parts.size() < rootParts.size() ||
            !std::equal(rootParts.begin(), rootParts.end(), parts.begin()))
            return false;
        parts.erase(parts.begin(), parts.begin() + static_cast<long>(rootParts.size()));
    } else if (!normaliseParts(path, &parts)) {
        return false;
    }
    *rel = joinParts(parts);
    return true;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& relativePaths) {
    _searchPaths.clear();
    _resolved.clear();
    // Adding one by one applies the same checks as addSearchPath: refused paths are left out, and
    // a duplicate keeps its last place, so a, b, a ends up as b, a.
    for (const auto& p : relativePaths) addSearchPath(p, false);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return _searchPaths; }

void FileUtils::addSearchPath(const std::string& relativePath, bool front) {
    std::string rel;
    if (!resolveInsideRoot(relativePath, &rel)) {
        ENG_LOGW(kLogTag, "search path \"%s\" refused: outside the asset root \"%s\"", relativePath.c_str(),
                 getAssetRoot().c_str());
        return;
    }
    // Cleared only once the path is accepted; a refused path changes nothing, so the cached
    // answers still hold.
    _resolved.clear();
    // A path already present moves to where it is asked for, so "front" always wins.
    _searchPaths.erase(std::remove(_searchPaths.begin(), _searchPaths.end(), rel), _searchPaths.end());
    if (front) _searchPaths.insert(_searchPaths.begin(), rel);
    else _searchPaths.push_back(rel);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    auto hit = _resolved.find(filename);
    // A hit is returned without touching the disk, so the file may be gone by now; openForReading
    // copes with that.
    if (hit != _resolved.end()) return hit->second;
    std::string path = findOnDisk(filename);
    // Misses are not remembered. Files are written behind FileUtils' back (the store, captures,
    // tests, the host), so no write through here could tell the cache that a missing name has
    // appeared; a miss costs its stat() calls again instead, and a refused name is logged again.
    if (!path.empty()) _resolved.emplace(filename, path);
    return path;
}

void FileUtils::purgeCachedEntries() { _resolved.clear(); }

std::string FileUtils::findOnDisk(const std::string& filename) const {
    const std::string& root = getAssetRoot();
    auto full = [&](const std::string& rel) {
        // An empty relative path stands for the root itself. Root "/" gets no second slash, so
        // "a.png" there becomes "/a.png", not "//a.png".
        if (rel.empty()) return root;
        return root == "/" ? "/" + rel : root + "/" + rel;
    };

    // Indexing the first character relies on fullPathForFilename having turned away empty names.
    // Absolute names bypass the search paths.
    if (filename[0] == '/') {
        std::string rel;
        if (!resolveInsideRoot(filename, &rel)) {
            ENG_LOGW(kLogTag, "\"%s\" refused: outside the asset root \"%s\"", filename.c_str(), root.c_str());
            return "";
        }
        std::string path = full(rel);
        return isRegularFile(path) ? path : "";
    }

    // Climbing out from one directory does not end the search: "../a.png" is fine from search path
    // "img", where it means "a.png", but escapes from the root. The flag is therefore reported
    // only after every place has failed.
    bool escaped = false;
    auto tryIn = [&](const std::string& dir) -> std::string {
        std::string rel;
        if (!resolveInsideRoot(dir.empty() ? filename : dir + "/" + filename, &rel)) {
            escaped = true;
            return "";
        }
        std::string path = full(rel);
        return isRegularFile(path) ? path : "";
    };
    for (const auto& dir : _searchPaths) {
        std::string path = tryIn(dir);
        if (!path.empty()) return path;
    }
    // The root comes last, so a file in a search path hides one with the same name directly under
    // the root.
    std::string path = tryIn("");
    if (!path.empty()) return path;
    if (escaped)
        ENG_LOGW(kLogTag, "\"%s\" refused: climbs out of the asset root \"%s\"", filename.c_str(), root.c_str());
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::FILE* FileUtils::openForReading(const std::string& filename, std::string* path) const {
    *path = fullPathForFilename(filename);
    if (path->empty()) return nullptr;
    std::FILE* f = std::fopen(path->c_str(), "rb");
    // A name that was just found is in the cache, so erase() returns 1 and a failed open gets
    // exactly one retry. The new lookup may settle on a copy in a later search path, and path is
    // updated to match.
    if (!f && _resolved.erase(filename)) {
        // The cached answer may name a file removed since: look once more.
        *path = fullPathForFilename(filename);
        if (path->empty()) return nullptr;
        f = std::fopen(path->c_str(), "rb");
    }
    if (!f) ENG_LOGW(kLogTag, "cannot read \"%s\"", path->c_str());
    return f;
}

namespace {
// Takes over the open file and closes it. A null file gives an empty result, so callers cannot
// tell a missing file from an empty one.
template <class Container>
Container readWhole(std::FILE* f, const std::string& path) {
    Container out;
    if (!f) return out;
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error, so ferror tells them apart.
    // Bytes read before an error are dropped rather than returned as a truncated file.
    if (std::ferror(f)) {
        ENG_LOGW(kLogTag, "read error in \"%s\"", path.c_str());
        out.clear();
    }
    std::fclose(f);
    return out;
}
}  // namespace

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path;
    std::FILE* f = openForReading(filename, &path);
    return readWhole<std::string>(f, path);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path;
    std::FILE* f = openForReading(filename, &path);
    return readWhole<std::vector<uint8_t>>(f, path);
}

std::string FileUtils::getWritablePath() const { return _writablePath; }

void FileUtils::setWritablePath(const std::string& dir) {
    _writablePath = dir;
    // "save" becomes "save/", so a file name can be appended directly. An empty path stays empty,
    // since adding a slash would turn it into the file system root.
    if (!_writablePath.empty() && _writablePath.back() != '/') _writablePath += '/';
}

// With the root cleared, the next getAssetRoot() call fixes it to the working directory of that
// moment.
void FileUtils::reset() {
    _assetRoot.clear();
    _searchPaths.clear();
    _writablePath.clear();
    _resolved.clear();
}

}  // namespace eng
