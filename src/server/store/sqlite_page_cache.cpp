#include "server/store/sqlite_page_cache.h"

#include <sqlite3.h>

#include <new>

namespace {

// The byte SQLite locks the file at; the page holding it is never used.
constexpr unsigned LockByteOffset = 0x40000000;
// Where a page numbered as the lock page is kept instead.
constexpr unsigned LockPageKey = 0;

sqlite3_pcache_methods2 builtIn;

struct MovedKeyCache {
  sqlite3_pcache* inner;
  unsigned lockPage;
};

MovedKeyCache* Of(sqlite3_pcache* cache) { return reinterpret_cast<MovedKeyCache*>(cache); }

unsigned KeyOf(const MovedKeyCache* cache, unsigned page) {
  return page == cache->lockPage ? LockPageKey : page;
}

int Init(void*) { return builtIn.xInit(builtIn.pArg); }
void Shutdown(void*) { builtIn.xShutdown(builtIn.pArg); }

sqlite3_pcache* Create(int pageSize, int extraSize, int purgeable) {
  sqlite3_pcache* inner = builtIn.xCreate(pageSize, extraSize, purgeable);
  if (!inner) return nullptr;
  auto* cache = new (std::nothrow) MovedKeyCache{inner, LockByteOffset / static_cast<unsigned>(pageSize) + 1};
  if (!cache) {
    builtIn.xDestroy(inner);
    return nullptr;
  }
  return reinterpret_cast<sqlite3_pcache*>(cache);
}

void CacheSize(sqlite3_pcache* cache, int pages) { builtIn.xCachesize(Of(cache)->inner, pages); }
int PageCount(sqlite3_pcache* cache) { return builtIn.xPagecount(Of(cache)->inner); }

sqlite3_pcache_page* Fetch(sqlite3_pcache* cache, unsigned page, int create) {
  return builtIn.xFetch(Of(cache)->inner, KeyOf(Of(cache), page), create);
}

void Unpin(sqlite3_pcache* cache, sqlite3_pcache_page* page, int discard) {
  builtIn.xUnpin(Of(cache)->inner, page, discard);
}

void Rekey(sqlite3_pcache* cache, sqlite3_pcache_page* page, unsigned from, unsigned to) {
  builtIn.xRekey(Of(cache)->inner, page, KeyOf(Of(cache), from), KeyOf(Of(cache), to));
}

// A page only has the lock page's number in the middle of a swap, never when
// the cache is cut back, so the key below every end is never in the way.
void Truncate(sqlite3_pcache* cache, unsigned limit) { builtIn.xTruncate(Of(cache)->inner, limit); }

void Destroy(sqlite3_pcache* cache) {
  builtIn.xDestroy(Of(cache)->inner);
  delete Of(cache);
}

void Shrink(sqlite3_pcache* cache) { builtIn.xShrink(Of(cache)->inner); }

}  // namespace

bool UseSqlitePageCache() {
  static const bool installed = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &builtIn) != SQLITE_OK || builtIn.iVersion < 1) return false;
    sqlite3_pcache_methods2 moved{};
    moved.iVersion = 1;
    moved.xInit = Init;
    moved.xShutdown = Shutdown;
    moved.xCreate = Create;
    moved.xCachesize = CacheSize;
    moved.xPagecount = PageCount;
    moved.xFetch = Fetch;
    moved.xUnpin = Unpin;
    moved.xRekey = Rekey;
    moved.xTruncate = Truncate;
    moved.xDestroy = Destroy;
    moved.xShrink = Shrink;
    return sqlite3_config(SQLITE_CONFIG_PCACHE2, &moved) == SQLITE_OK;
  }();
  return installed;
}
