// Avatars and the picture caches of the UI shell: built-in avatars by number
// (textures in memory, files on disk), pictures by URL (one download at a
// time, numbered files named in the key-value store), and the cache names
// of image URLs.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameConfigManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "platform/StringUtil.h"
#include "ui/Avatar.h"
#include "ui/DownloadedPicture.h"
#include "ui/GameUIManager.h"
#include "ui/HeldNodes.h"
#include "ui/ImageCacheNames.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Tag of a child that buildAvatar takes off the avatar before it fills it from a URL.
constexpr int kAvatarTagReplaced = 121;
// Stands in for the counter until the store holds one. The pruning and the saving read the counter
// with this same default, so they agree on the next number.
constexpr int kFirstDownloadNumber = 100;
const char* const kCounterKey = "rodudor_avatar_";

// Answers that arrive after a test reset belong to a former process.
int gGeneration = 0;

std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

// The result is also the key under which mapTextureAvatar holds the texture, so store and lookup
// must both build it here. With an address pattern ending in "%avaNO%.png", id 7 ends in "7.png".
std::string builtinUrl(int id) {
    return StringUtil::replace(GameConfigManager::getInstance()->avatar_build, "%avaNO%", std::to_string(id));
}

std::string builtinPath(int id) { return writable() + ImageCacheNames::builtinFileName(id); }

}  // namespace

// pictureUrl is set before the cache lookup and the download, so it names the latest request even
// while an older download for the same avatar is still running.
void GameUIManager::buildAvatar(Avatar* avatar, std::string url) {
    if (avatar == nullptr) return;
    // The character itself is not read: "5" also gives avatar 1.
    if (url.size() == 1) {
        buildAvatarWithID(avatar, 1);
        return;
    }
    // Held while it is on screen; a seat refreshed again is held once.
    dropAvatarsOffScreen();
    // Added after the sweep, so an avatar that is not yet on screen survives this call; a later
    // sweep lets it go if it is still off screen.
    heldnodes::addOnce(listAvatar, avatar);
    if (avatar->getChildByTag(kAvatarTagReplaced) != nullptr) avatar->removeChildByTag(kAvatarTagReplaced);
    avatar->pictureUrl = url;
    // No address: no picture to fetch, and the last occupant's goes.
    if (url.empty()) {
        avatar->showFirstPicture();
        return;
    }
    if (engine::Texture2D* texture = getFileExist(url)) {
        avatar->setTexture(texture);
        return;
    }
    engine::RefPtr<Avatar> held(avatar);
    // The callback runs only once the file is written and its name stored, so getFileExist can
    // find the picture by then. After a failed download it does not run, and the avatar keeps what
    // it shows.
    downloadAndSave(url, [held, url]() { held->onAvatarFinishLoading(url); });
}

void GameUIManager::dropAvatarsOffScreen() {
    heldnodes::retainOnly(listAvatar, [](Avatar* avatar) { return isOnScreen(avatar); });
}

void GameUIManager::buildAvatarWithID(Avatar* avatar, int avatarId) {
    if (avatar == nullptr) return;
    const int n = ImageCacheNames::builtinNumber(avatarId);
    // On a miss this call has already started a download, but that one fills only the map and the
    // built-in file. The buildAvatar call below is what brings the picture to this avatar.
    if (engine::Texture2D* texture = getTextureAvatarWithId(n)) {
        avatar->pictureUrl = builtinUrl(n);
        avatar->setTexture(texture);
        return;
    }
    buildAvatar(avatar, builtinUrl(n));
}

// Needs both the file on disk and the map entry. Null means a download was started, not that the
// id is invalid, and each call that misses starts one.
engine::Texture2D* GameUIManager::getTextureAvatarWithId(int id) {
    if (checkAvatarExist(id)) {
        auto it = mapTextureAvatar.find(builtinUrl(id));
        if (it != mapTextureAvatar.end()) return it->second.get();
    }
    downloadAvatarSaveClient(id);
    return nullptr;
}

bool GameUIManager::checkAvatarExist(int id) { return engine::FileUtils::getInstance()->isFileExist(builtinPath(id)); }

// Sent at once, outside the listRequestDownload queue. `done` runs only if the answer gave a
// usable texture; a failed answer ends without a call.
void GameUIManager::downloadAvatarSaveClient(int id, std::function<void()> done) {
    const std::string path = builtinPath(id);
    const std::string url = builtinUrl(id);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setBulk(true);
    const int generation = gGeneration;
    request->setResponseCallback([this, path, url, id, done, generation](HttpClient*, HttpResponse* response) {
        if (generation != gGeneration) return;
        engine::Image* image = DownloadedPicture::imageOf(response);
        if (image == nullptr) return;
        engine::Texture2D* texture = DownloadedPicture::aliasTextureOf(image);
        if (texture == nullptr) return;
        // emplace keeps a texture already held under this URL, so a changed picture gets in only
        // after the map was cleared, as getListAvatarSaveClient does.
        mapTextureAvatar.emplace(url, texture);
        std::string png;
        // The file is what checkAvatarExist looks for; without it the id counts as missing even
        // though the map holds its texture.
        if (engine::ImageCodec::encodePng(image->getPixels().data(), image->getWidth(), image->getHeight(), false, png))
            engine::FileUtils::getInstance()->writeDataToFile(png, path);
        engine::log("===LOG Path:   %s,    Index:  %d", path.c_str(), id);
        if (done) done();
    });
    HttpClient::getInstance()->send(request);
}

void GameUIManager::prunePictureCaches() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = writable();
    const std::vector<std::string> names = files->listFiles(folder);
    size_t pruned = 0;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const struct {
        const char* prefix;
        int next;
    } caches[] = {
        {ImageCacheNames::kDownloadPrefix, store->getIntegerForKey(kCounterKey, kFirstDownloadNumber)},
        {ImageCacheNames::kRankPrefix, store->getIntegerForKey(ImageCacheNames::kRankCounterKey, 0)},
    };
    for (const auto& cache : caches) {
        // Clamped before the cast: a stored -1 would otherwise turn into a huge unsigned number.
        const unsigned long long next = static_cast<unsigned long long>(std::max(0, cache.next));
        for (const std::string& name : ImageCacheNames::namesToPrune(names, cache.prefix, next)) {
            // The key is the full path, the same string getFileExist loads from, so the cached
            // texture goes together with its file.
            engine::TextureCache::getInstance()->removeTextureForKey(folder + name);
            if (files->removeFile(folder + name)) ++pruned;
        }
    }
    if (pruned > 0) engine::log("picture caches: %zu old pictures deleted", pruned);
}

int GameUIManager::builtinAvatarCount() {
    const int configured = GameConfigManager::getInstance()->avatar_count;
    // A negative setting becomes 0, which makes the loops from 1 to the count run zero times.
    if (configured <= ImageCacheNames::kMaxBuiltinAvatars) return std::max(0, configured);
    engine::log("built-in avatars: the configuration's %d cut to %d", configured, ImageCacheNames::kMaxBuiltinAvatars);
    return ImageCacheNames::kMaxBuiltinAvatars;
}

void GameUIManager::getListAvatarSaveClient() {
    GameConfigManager* config = GameConfigManager::getInstance();
    const int count = builtinAvatarCount();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A differing change number deletes the files first, so the loop further down finds them
    // missing and downloads them again. The new number is stored before those answers arrive; a
    // download that fails is tried again by a later call, because its file is still missing.
    if (config->avatar_change != store->getIntegerForKey("avatar_change", 0)) {
        for (int i = 1; i <= count; ++i) {
            const std::string path = builtinPath(i);
            if (files->isFileExist(path)) {
                engine::TextureCache::getInstance()->removeTextureForKey(path);
                files->removeFile(path);
            }
        }
        mapTextureAvatar.clear();
        store->setIntegerForKey("avatar_change", config->avatar_change);
    }
    // With a count of 20, a map of 20 entries ends here, while 19 entries walk through all the
    // numbers again.
    if (static_cast<int>(mapTextureAvatar.size()) >= count) return;
    for (int i = 1; i <= count; ++i) {
        const std::string path = builtinPath(i);
        if (!files->isFileExist(path)) {
            downloadAvatarSaveClient(i);
            continue;
        }
        engine::Sprite* sprite = engine::Sprite::create(path);
        engine::Image* image = engine::Image::create();
        if (sprite == nullptr || !image->initWithImageFile(path)) continue;
        const std::string url = builtinUrl(i);
        mapTextureAvatar.emplace(url, sprite->getTexture());
        engine::TextureCache::getInstance()->addImage(image, url);
    }
}

// The front of listRequestDownload is the request in flight and the rest wait. The answer is drawn
// into a render target, saved under a numbered name, and that name is stored under the URL for
// getFileExist.
void GameUIManager::downloadAndSave(std::string url, std::function<void()> done) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setBulk(true);
    const int generation = gGeneration;
    request->setResponseCallback([this, url, done, generation](HttpClient*, HttpResponse* response) {
        if (generation != gGeneration) return;
        if (engine::Image* image = DownloadedPicture::imageOf(response)) {
            engine::Texture2D* texture = DownloadedPicture::aliasTextureOf(image);
            engine::Sprite* sprite = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
            engine::RenderTexture* target =
                sprite != nullptr ? engine::RenderTexture::create(image->getWidth(), image->getHeight()) : nullptr;
            if (target != nullptr) {
                // The picture must start at the target's corner: a 100 by 100 picture anchored at
                // its centre would cover -50 to 50 and lose three quarters.
                sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
                sprite->setPosition(0.f, 0.f);
                target->begin();
                target->visit(sprite);
                target->end();
                // The number is taken now, before the save answers, so
                // overlapping saves never share or misname a file.
                engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
                const int n = store->getIntegerForKey(kCounterKey, kFirstDownloadNumber);
                // A counter of 100 names this file with 100 and leaves 101 for the next; a save
                // that fails leaves its number unused.
                store->setIntegerForKey(kCounterKey, n + 1);
                const std::string name = ImageCacheNames::downloadedFileName(n);
                target->saveToFile(name, [url, name, done, generation](engine::RenderTexture*, const std::string&,
                                                                       bool written) {
                    if (generation != gGeneration || !written) return;
                    // Stored only after a successful write, so a failed save leaves no name
                    // pointing to a missing file.
                    engine::KeyValueStore::getInstance()->setStringForKey(url, name);
                    if (done) done();
                }, true);
            }
        }
        // The answered request leaves the front; the next one goes out.
        HttpRequest* answered = response != nullptr ? response->getHttpRequest() : nullptr;
        // Placed outside the picture branch, so an answer without a usable picture also moves the
        // queue on.
        if (!listRequestDownload.empty() && listRequestDownload.front().get() == answered) {
            listRequestDownload.erase(listRequestDownload.begin());
            if (!listRequestDownload.empty()) HttpClient::getInstance()->send(listRequestDownload.front().get());
        }
    });
    listRequestDownload.emplace_back(request);
    // A size of 1 means nothing was in flight. With three calls in a row only the first is sent
    // here; the answers send the other two.
    if (listRequestDownload.size() == 1) HttpClient::getInstance()->send(request);
}

engine::Texture2D* GameUIManager::getFileExist(std::string url) {
    const std::string name = engine::KeyValueStore::getInstance()->getStringForKey(url, "");
    if (name.empty() || !ImageCacheNames::isPlainFileName(name)) return nullptr;
    const std::string path = writable() + name;
    // Pruning deletes files but leaves their names in the store, so a stored name alone proves
    // nothing. Null makes buildAvatar download the picture again under a new number.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite != nullptr ? sprite->getTexture() : nullptr;
}

// The name comes from the URL itself, with no store lookup, unlike the numbered files of
// downloadAndSave.
std::string GameUIManager::getFilePathSaveImg(std::string url) { return writable() + createPathImg(url); }

std::string GameUIManager::createPathImg(std::string url) { return ImageCacheNames::cacheName(url); }

void GameUIManager::resetMediaState() {
    // Answers to earlier requests now return before they touch the lists, so an old one cannot
    // advance the new queue. Emptying listRequestDownload lets the next download go out at once.
    ++gGeneration;
    mapTextureAvatar.clear();
    listRequestDownload.clear();
    listAvatar.clear();
    pricePopup.clear();
    listBannerCreated.clear();
    listBannerView.clear();
    listBannerPopup.clear();
    indexBannerPopup = 0;
    isShowingBanner = false;
    isShowBannerList = false;
    isShowingNoti = false;
    listBannerIdSent.clear();
    listBannerViewSent.clear();
    listBannerClickSent.clear();
    listNotiView.clear();
    listNotiViewShown.clear();
}
