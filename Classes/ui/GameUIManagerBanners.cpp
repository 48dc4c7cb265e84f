// Banners of the UI shell: the "banner" message into records, the popup
// chain (one popup banner on screen at a time), the carousel chain (views
// loaded in the background for the banner button), the queued notice views
// and the offer-picture cache.
#include <string>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "platform/StringUtil.h"
#include "platform/UrlUtil.h"
#include "ui/BannerParser.h"
#include "ui/BannerView.h"
#include "ui/DownloadedPicture.h"
#include "ui/GameUIManager.h"
#include "ui/HeldNodes.h"
#include "ui/ImageCacheNames.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

constexpr float kNoticeRetry = 1.0f;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Creates the view of the next record from `index` on that has a picture.
// Its place in listBannerCreated is taken first: a picture already in the
// cache lays the view out, and starts the next one, before create returns.
void createNextBanner(GameUIManager* ui, const std::vector<BannerRecord>& records, int32_t& index, bool isOnList) {
    while (index >= 0 && static_cast<size_t>(index) < records.size()) {
        BannerRecord record = records[static_cast<size_t>(index)];
        ++index;
        if (!record || record->urlImg.empty()) continue;
        if (isOnList) ++ui->countBannerCreated;
        auto& created = ui->listBannerCreated;
        const size_t at = created.size();
        created.emplace_back();
        BannerView* view = BannerView::create(record, isOnList);
        if (view != nullptr)
            created[at] = view;
        else
            created.erase(created.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
}

}  // namespace

void GameUIManager::dropSettledBannerViews() {
    // A view is held here while its pictures load (null: a place taken for a
    // view being made) and while it is on screen; a loaded view waiting off
    // the tree is held by its chain's list.
    heldnodes::retainOnly(listBannerCreated, [](BannerView* view) {
        return view == nullptr || (!view->isLaidOut && !view->hasFailed) || isOnScreen(view);
    });
}

void GameUIManager::handleBannerSIO(const rapidjson::Value& data) {
    dropSettledBannerViews();
    std::vector<std::string> problems;
    std::vector<BannerRecord> records = BannerParser::parse(data, &problems);
    for (const std::string& p : problems) engine::log("banner message: %s (ignored)", p.c_str());

    GameConfigManager* config = GameConfigManager::getInstance();
    config->listBannerPopup.clear();
    listBannerIdSent.clear();
    listBannerViewSent.clear();
    listBannerClickSent.clear();
    listBannerPopup.clear();
    indexBannerPopup = 0;
    ++bannerPopupGeneration;
    const bool listReplaced = BannerParser::hasListEntry(records);
    if (listReplaced) {
        config->isBannerOnList = false;
        config->listBannerList.clear();
        // A carousel view still loading belongs to the old records: it leaves
        // the counts, so the button's ready check stays whole.
        for (const engine::RefPtr<BannerView>& v : listBannerCreated)
            if (v && v->isOnList && !v->isLaidOut && !v->hasFailed && v->generation == bannerListGeneration)
                --countBannerCreated;
        ++bannerListGeneration;
    }
    for (BannerRecord& r : records) {
        if (r->isOnList) {
            config->listBannerList.push_back(std::move(r));
            if (GameListView* home = gameListView) home->checkBtnBanner();
        } else {
            config->listBannerPopup.push_back(std::move(r));
        }
    }
    if (GamePlayManager::getInstance()->isLogin) {
        showBanner(false);
        createBannerFull();
    }
}

void GameUIManager::showBanner(bool skip) {
    if (skip) return;
    createNextBanner(this, GameConfigManager::getInstance()->listBannerPopup, indexBannerPopup, false);
}

void GameUIManager::createBannerFull() {
    // A later message refills the records but keeps the index: entries below
    // it are not created again until logout resets the carousel.
    createNextBanner(this, GameConfigManager::getInstance()->listBannerList, indexBannerList, true);
}

void GameUIManager::showAllBannerView() {
    if (listBannerPopup.empty() && !isShowBannerList) {
        if (listBannerView.empty()) createBannerFull();
        return;
    }
    if (isShowBannerList && listBannerView.empty()) {
        createBannerFull();
        return;
    }
    if (isShowingBanner) return;
    isShowingBanner = true;
    if (isShowBannerList) {
        if (GameListView* home = gameListView) {
            const bool ready = !listBannerView.empty() &&
                               static_cast<int>(listBannerView.size()) == countBannerCreated - countBannerFailed;
            if (home->btnBanner != nullptr) home->btnBanner->setVisible(ready);
        }
        return;
    }
    engine::Scene* scene = runningScene();
    if (scene == nullptr) {
        isShowingBanner = false;
        return;
    }
    engine::RefPtr<BannerView> view = listBannerPopup.front();
    listBannerPopup.erase(listBannerPopup.begin());
    scene->addChild(view.get(), kZBanner, kTagBanner);
}

void GameUIManager::showAllNotiView() {
    if (listNotiView.empty()) return;
    if (gameView != nullptr || isShowingNoti || !isReloadNoti) {
        scheduleOnce([this](float) { showAllNotiView(); }, kNoticeRetry, "showAllNotiView");
        return;
    }
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    engine::RefPtr<NotiView> view = listNotiView.front();
    listNotiView.erase(listNotiView.begin());
    scene->addChild(view.get(), kZDialogHigh);
    isShowingNoti = true;
}

bool GameUIManager::checkBannerExist(std::string name) {
    if (!ImageCacheNames::isPlainFileName(name + ".jpg")) return false;
    return engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() + name +
                                                         ".jpg");
}

void GameUIManager::downloadBannerSaveClient(std::string name, int n, int k, std::function<void()> callback) {
    GameConfigManager* config = GameConfigManager::getInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    config->pathImgOto = files->getWritablePath();
    if (!ImageCacheNames::isPlainFileName(name + ".jpg")) {
        engine::log("offer picture name refused");
        return;
    }
    const std::string target = files->getWritablePath() + name + ".jpg";
    // A downloaded template: filled by the checked formatter, never printf.
    const std::string url = StringUtil::formatValues(config->url_img_oto, {n, k});
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setBulk(true);
    request->setResponseCallback([target, callback](HttpClient*, HttpResponse* response) {
        engine::Image* image = DownloadedPicture::imageOf(response);
        if (image == nullptr) return;
        std::string jpeg;
        if (!engine::ImageCodec::encodeJpeg(image->getPixels().data(), image->getWidth(), image->getHeight(), 90, jpeg))
            return;
        if (!engine::FileUtils::getInstance()->writeDataToFile(jpeg, target)) return;
        GameConfigManager::getInstance()->pathImgOto = engine::FileUtils::getInstance()->getWritablePath();
        if (callback) callback();
    });
    HttpClient::getInstance()->send(request);
}
