// The client's start from the UI shell through the whole configuration chain
// served by the HTTP fixture server, to the login screen; then a reload
// during which every server answer is a 502.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ChainTestEnv.h"
#include "engine/scene/Director.h"
#include "frontend/LoginView.h"

TEST(ConfigChainFlowTest, FirstStartReachesTheLoginScreenAndA502ReloadKeepsEveryCopy) {
    ChainEnv env;
    // A first start as the app seeds it: "loadconfig" set, no registration yet.
    env.startShell(true);
    EXPECT_EQ(ChainEnv::ui()->loginView, nullptr);  // waits for the main configuration
    ASSERT_TRUE(env.settle());

    EXPECT_THAT(env.server.requests(),
                ::testing::IsSupersetOf({ChainEnv::kLinks, ChainEnv::kRegister, ChainEnv::kConfig3, ChainEnv::kStore,
                                         ChainEnv::kBenefit, ChainEnv::kDt, ChainEnv::kBl, ChainEnv::kTextEn,
                                         ChainEnv::kTextOther}));
    const std::vector<std::string> order = env.server.requests();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], ChainEnv::kLinks);
    EXPECT_EQ(order[1], ChainEnv::kRegister);
    EXPECT_EQ(order[2], ChainEnv::kConfig3);
    ASSERT_NE(ChainEnv::ui()->loginView, nullptr);

    GameConfigManager* c = ChainEnv::config();
    EXPECT_THAT(c->listGame, ::testing::ElementsAre(1001, 8802, 8044));
    EXPECT_EQ(GamePlayManager::getInstance()->curGameId, 1001);
    EXPECT_EQ(GamePlayManager::getInstance()->curGameIp, "127.0.0.1");
    EXPECT_EQ(c->hotline, "0900 111 222");
    EXPECT_EQ(c->listCardItem[4].size(), 1u);
    EXPECT_EQ(c->listBenefitItem.size(), 2u);
    EXPECT_EQ(c->agInvite, 750000);
    EXPECT_EQ(c->listDTInfoA.size(), 1u);
    EXPECT_EQ(c->content_cx, "Blocked content");

    const char* keys[] = {"config_1", "config_2", "config_3", "config_4", "u_bl", "benefit_config",
                          "dthuong_config", "config_text_en", "config_text_other"};
    std::vector<std::string> before;
    for (const char* key : keys) before.push_back(ChainEnv::kv()->getStringForKey(key));

    // The next reload meets a broken server: every copy stays, one line per callback.
    env.failEverything(502);
    engine::LogSink::getInstance().clear();
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ChainEnv::kv()->getStringForKey(keys[i]), before[i]) << keys[i];
    EXPECT_EQ(env.logCount("Load Fail config1 502"), 1u);
    EXPECT_EQ(env.logCount("Load Fail config3"), 1u);
    EXPECT_EQ(env.logCount("Load Fail config4"), 1u);
    EXPECT_EQ(env.logCount("load fail blacklist config"), 1u);
    EXPECT_EQ(env.logCount("load fail benefit config"), 1u);
    EXPECT_EQ(env.logCount("load fail dt_list config"), 1u);
    EXPECT_EQ(env.logCount("Load Fail congetConfig_textfig6"), 2u);
    EXPECT_EQ(env.server.hits(ChainEnv::kRegister), 1);  // a known device now
    EXPECT_EQ(c->hotline, "0900 111 222");
    EXPECT_EQ(c->listCardItem[4].size(), 1u);
    EXPECT_EQ(c->ip_list.size(), 3u);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}
