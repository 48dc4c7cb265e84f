#include "SizeTable.h"

#include <cctype>
#include <vector>

namespace placeholder {

namespace {

// NUMBERED_IN: the path holds the text and the file name is a number ("7.png").
enum class Where { BASE_PREFIX, BASE_CONTAINS, PATH_CONTAINS, NUMBERED_IN };

struct Rule {
    Where where;
    const char* text;
    PictureSize size;
};

// Order matters: the first match wins.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        // Counters: the pot's ten digits (36-point labels at 0.8, about 0.08
        // of its width apart) and the jackpot's eleven need this much room.
        {Where::PATH_CONTAINS, "img/game/pot.png", {"plate", 300, 64}},
        {Where::PATH_CONTAINS, "boogyi/btn_jackpot", {"plate", 330, 96}},
        // Close buttons are a round cross, whatever their folder.
        {Where::BASE_PREFIX, "btn_close.", {"button", 64, 64}},
        {Where::BASE_PREFIX, "btnclose.", {"button", 64, 64}},
        {Where::BASE_PREFIX, "close.", {"button", 64, 64}},
        // The slot machine: a 1500 x 900 panel (scaled to the window's height)
        // with a header and a footer across it, the reel board of five
        // 227-wide reels of three 198-high rows, symbols filling a row.
        {Where::NUMBERED_IN, "game/slot/8818/", {"slot-symbol", 190, 190}},
        {Where::PATH_CONTAINS, "game/slot/8818/bkg_slot", {"background", 1500, 900}},
        {Where::PATH_CONTAINS, "game/slot/8818/header", {"bar", 1500, 100}},
        {Where::PATH_CONTAINS, "game/slot/8818/footer", {"bar", 1500, 140}},
        {Where::PATH_CONTAINS, "game/slot/8818/shadow", {"shade", 1500, 20}},
        {Where::PATH_CONTAINS, "game/slot/8818/bkg_table_black", {"shade", 1200, 650}},
        {Where::PATH_CONTAINS, "game/slot/8818/bkg_table", {"panel", 1200, 650}},
        {Where::PATH_CONTAINS, "game/slot/8818/bg_result", {"bar", 1000, 50}},
        {Where::PATH_CONTAINS, "game/slot/8818/press_spin", {"button", 360, 40}},
        {Where::PATH_CONTAINS, "game/slot/8818/bg_score", {"plate", 70, 200}},
        {Where::PATH_CONTAINS, "game/slot/8818/box_info", {"plate", 290, 64}},
        {Where::PATH_CONTAINS, "game/slot/8818/box_bet", {"plate", 420, 120}},
        {Where::PATH_CONTAINS, "game/slot/8818/ico_coin", {"chip", 44, 44}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_tru", {"button", 80, 80}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_cong", {"button", 80, 80}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_max_bet", {"button", 220, 90}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_spin", {"button", 170, 120}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_stop", {"button", 170, 120}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_freespin", {"button", 170, 120}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_menu", {"button", 80, 80}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_help", {"button", 80, 80}},
        {Where::PATH_CONTAINS, "game/slot/8818/btn_buy", {"button", 180, 80}},
        {Where::PATH_CONTAINS, "game/slot/8818/bgicon", {"frame", 200, 190}},
        {Where::PATH_CONTAINS, "game/slot/8818/rule", {"panel", 1000, 560}},
        // The Bau Cua board: 950 x 580 in the middle of the window, its 21
        // gates laid out from its lower-left corner by the table screen;
        // each gate's own picture is the highlight of a flash.
        {Where::PATH_CONTAINS, "koprok/history/downuporiented", {"icon", 40, 28}},
        {Where::NUMBERED_IN, "koprok/history/", {"baucua-history", 40, 40}},
        {Where::NUMBERED_IN, "koprok/", {"baucua-face", 100, 100}},
        {Where::PATH_CONTAINS, "koprok/dice", {"baucua-die", 100, 100}},
        {Where::PATH_CONTAINS, "koprok/bkg_table", {"baucua-board", 950, 580}},
        {Where::PATH_CONTAINS, "koprok/win1", {"highlight", 219, 231}},
        {Where::PATH_CONTAINS, "koprok/win2", {"highlight", 150, 130}},
        {Where::PATH_CONTAINS, "koprok/win3", {"highlight", 70, 120}},
        {Where::PATH_CONTAINS, "koprok/win4", {"highlight", 140, 60}},
        {Where::PATH_CONTAINS, "koprok/bkg_gold_table", {"plate", 110, 36}},
        {Where::PATH_CONTAINS, "koprok/bgrule", {"panel", 832, 576}},
        {Where::PATH_CONTAINS, "koprok/list_guide", {"guide", 780, 1000}},
        {Where::PATH_CONTAINS, "koprok/btnshop", {"button", 110, 60}},
        // The chooser's highlight rings its chip.
        {Where::PATH_CONTAINS, "chip/borde_highlight", {"frame", 70, 70}},
        // The home screen's game tiles: the first game's big tile sets the height of
        // the list of the others (half of it, a row of tiles); each tile carries its
        // game's name picture.
        {Where::PATH_CONTAINS, "img/logo/text/", {"title", 140, 30}},
        {Where::PATH_CONTAINS, "img/logo/1001.", {"tile", 260, 400}},
        {Where::PATH_CONTAINS, "img/logo/", {"tile", 150, 96}},
        // The Rummy seat's score badge and the waiting banner's panel, before the
        // "bkg" and "bg" backgrounds: the badge sits over the avatar and the
        // banner is laid over the table.
        {Where::PATH_CONTAINS, "rummy/bkg_score", {"plate", 64, 40}},
        {Where::PATH_CONTAINS, "rummy/bg_wait", {"plate", 400, 56}},
        // The meld-group frames under the hand: solid bars in their colour.
        {Where::PATH_CONTAINS, "rummy/group_red", {"button", 96, 34}},
        {Where::PATH_CONTAINS, "rummy/group_green", {"button", 96, 34}},
        {Where::PATH_CONTAINS, "rummy/group_yellow", {"button", 96, 34}},
        // A group box's add button: a small mark on the box, not a wide button.
        {Where::PATH_CONTAINS, "rummy/btn_add", {"button", 40, 40}},
        // The table-creation slider's parts, before the "bkg" backgrounds.
        {Where::PATH_CONTAINS, "createtable/bkg_slid_ball", {"ball", 40, 40}},
        {Where::PATH_CONTAINS, "createtable/bkg_bar", {"bar", 400, 24}},
        {Where::PATH_CONTAINS, "createtable/bkg_warning_bar", {"bar", 400, 24}},
        {Where::PATH_CONTAINS, "createtable/bkg_money", {"plate", 160, 48}},
        {Where::BASE_PREFIX, "line_", {"line", 300, 4}},
        // Dimming layers are see-through shades, so the screen under them stays readable;
        // the dark popup box stays small (the slider bar takes its height as loaded) and
        // mid-toned: it carries navy titles (the language chooser) and white texts.
        {Where::BASE_PREFIX, "bkg_popup_dark", {"mid-panel", 120, 40}},
        {Where::BASE_PREFIX, "bkg_black", {"shade", 64, 64}},
        // Top and bottom bars of the home screen, the seats' name bars.
        {Where::BASE_PREFIX, "bkg_top", {"bar", 1280, 96}},
        {Where::BASE_PREFIX, "bkg_bot", {"bar", 1280, 96}},
        {Where::BASE_PREFIX, "bkg_thanhbar", {"bar", 170, 50}},
        {Where::PATH_CONTAINS, "shop/bkg_item", {"bar", 1240, 110}},
        // The reward popups: daily-bonus cells and their marks, the offer
        // pages and their buttons, free-chip icons, mission cards and panels.
        {Where::PATH_CONTAINS, "shop/icon_item_shop", {"cell", 150, 170}},
        {Where::PATH_CONTAINS, "dailybonus/icon_money_", {"icon", 90, 64}},
        {Where::PATH_CONTAINS, "dailybonus/border_active", {"frame", 158, 178}},
        {Where::PATH_CONTAINS, "login/icon_extra_bonus", {"badge", 64, 64}},
        {Where::PATH_CONTAINS, "popups/offer/arrow", {"arrow", 64, 90}},
        {Where::PATH_CONTAINS, "popups/offer/btn_banner", {"button", 260, 80}},
        {Where::PATH_CONTAINS, "popups/offer/1.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/offer/2.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/offer/3.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/offer/4.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/offer/5.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/offer/6.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/offer/6b.jpg", {"offer", 900, 520}},
        {Where::PATH_CONTAINS, "popups/freechip/", {"icon", 80, 80}},
        {Where::PATH_CONTAINS, "mission/bkg_info_", {"panel", 500, 380}},
        {Where::PATH_CONTAINS, "mission/bkg_ads_", {"picture", 420, 300}},
        {Where::PATH_CONTAINS, "mission/bkg_verify_acc", {"card", 280, 420}},
        {Where::PATH_CONTAINS, "mission/bkg_share_", {"card", 280, 420}},
        {Where::PATH_CONTAINS, "mission/bkg_contact_admin", {"card", 280, 420}},
        // The table chat's strip and open panel, and the Vevi2 table's badges
        // and plates, before the "bg" backgrounds.
        {Where::PATH_CONTAINS, "chathistory/bg_zout", {"panel", 420, 60}},
        {Where::PATH_CONTAINS, "chathistory/bg_zin", {"panel", 420, 240}},
        {Where::PATH_CONTAINS, "vevi2/bg_time_select", {"badge", 150, 150}},
        {Where::PATH_CONTAINS, "vevi2/bg_count_vevi2", {"badge", 110, 40}},
        {Where::PATH_CONTAINS, "vevi2/bg_dealer", {"plate", 220, 80}},
        {Where::PATH_CONTAINS, "vevi2/bg_result_pos", {"plate", 160, 48}},
        // The bet boxes of the card tables, before the "box" panels.
        {Where::BASE_PREFIX, "box_bet_bg", {"plate", 120, 40}},
        // The Pokdeng table: hand ribbons, multiplier badges, the advance-choice
        // boxes, the dealer's place and the tall rule picture.
        {Where::PATH_CONTAINS, "pokdeng/ribbon", {"plate", 120, 44}},
        {Where::PATH_CONTAINS, "pokdeng/bonus", {"badge", 70, 40}},
        {Where::PATH_CONTAINS, "pokdeng/bg_guide_pok1", {"guide", 600, 1100}},
        {Where::PATH_CONTAINS, "show/cb_not", {"box", 40, 40}},
        {Where::PATH_CONTAINS, "show/cb_ok", {"tick", 32, 32}},
        {Where::PATH_CONTAINS, "img/game/girl", {"dealer", 120, 160}},
        // The Show table: its slider bar, chips, check boxes, action marks,
        // raise keys and the tall rule picture.
        {Where::PATH_CONTAINS, "game/show/bg_slide", {"bar", 400, 40}},
        {Where::PATH_CONTAINS, "game/show/ic_chip", {"chip", 60, 24}},
        {Where::PATH_CONTAINS, "game/show/cb_", {"box", 32, 32}},
        {Where::PATH_CONTAINS, "game/show/ic_", {"icon", 80, 36}},
        {Where::PATH_CONTAINS, "game/show/btn_add", {"button", 72, 72}},
        {Where::PATH_CONTAINS, "game/show/btn_sub", {"button", 72, 72}},
        {Where::PATH_CONTAINS, "game/show/ruleshow", {"panel", 600, 1600}},
        // The Boogyi table: the sum panel and its boxes and signs, the result
        // ribbon, the banker plate, the countdown plate, the bet slider and
        // the chip bar, before the "bg" and "btn" rules.
        {Where::PATH_CONTAINS, "maubinh/black_mask", {"shade", 64, 64}},
        {Where::PATH_CONTAINS, "boogyi/bg_false", {"panel", 540, 120}},
        {Where::PATH_CONTAINS, "boogyi/sp_false", {"box", 80, 80}},
        {Where::PATH_CONTAINS, "boogyi/cong", {"sign", 36, 36}},
        {Where::PATH_CONTAINS, "boogyi/bang", {"sign", 36, 36}},
        {Where::PATH_CONTAINS, "boogyi/btn_history", {"icon", 64, 64}},
        {Where::PATH_CONTAINS, "boogyi/btn_tip", {"icon", 80, 80}},
        {Where::PATH_CONTAINS, "pokdeng/ribbon", {"ribbon", 120, 40}},
        {Where::PATH_CONTAINS, "vevi2/banher_vevi2", {"plate", 120, 40}},
        {Where::PATH_CONTAINS, "maubinh/start_time", {"plate", 430, 150}},
        {Where::PATH_CONTAINS, "vevi2/bg_slide_vevi2", {"panel", 240, 460}},
        {Where::PATH_CONTAINS, "vevi2/slidebar_vevi2", {"bar", 300, 20}},
        {Where::PATH_CONTAINS, "vevi2/btn_slide_vevi2", {"ball", 44, 44}},
        {Where::PATH_CONTAINS, "vevi2/bgr_chip_button", {"bar", 420, 96}},
        // The Bohn table's badges, chips, bet buttons, flying tags
        // and rule pictures, before the "bg" rules.
        {Where::PATH_CONTAINS, "bohn/bgscore", {"badge", 120, 36}},
        {Where::PATH_CONTAINS, "bohn/bgbetchip", {"chip", 48, 48}},
        {Where::PATH_CONTAINS, "bohn/bglabelfly", {"plate", 110, 40}},
        {Where::PATH_CONTAINS, "bohn/bet10", {"button", 64, 48}},
        {Where::PATH_CONTAINS, "bohn/bet20", {"button", 64, 48}},
        {Where::PATH_CONTAINS, "bohn/rule", {"panel", 600, 1200}},
        // The Binh table: the total badge, the slot borders, the marks and
        // the row, special and money pictures, before the "bg" and "icon" rules.
        {Where::PATH_CONTAINS, "maubinh/bg_score", {"plate", 150, 40}},
        {Where::PATH_CONTAINS, "maubinh/border_card", {"card", 120, 160}},
        {Where::PATH_CONTAINS, "maubinh/clock", {"badge", 110, 110}},
        {Where::PATH_CONTAINS, "maubinh/start_time", {"panel", 320, 180}},
        {Where::PATH_CONTAINS, "maubinh/change_stack", {"button", 90, 90}},
        {Where::PATH_CONTAINS, "maubinh/binh_lung", {"badge", 170, 60}},
        {Where::PATH_CONTAINS, "maubinh/text/special/", {"badge", 260, 64}},
        {Where::PATH_CONTAINS, "maubinh/text/", {"badge", 150, 40}},
        {Where::PATH_CONTAINS, "maubinh/money/", {"chip", 48, 24}},
        {Where::PATH_CONTAINS, "maubinh/icon_", {"icon", 40, 40}},
        // Result badges over a seat or a hand: small enough to leave the seat readable.
        {Where::PATH_CONTAINS, "vevi2/vevi8", {"badge", 110, 44}},
        {Where::PATH_CONTAINS, "vevi2/vevi9", {"badge", 110, 44}},
        {Where::PATH_CONTAINS, "vevi2/lose", {"badge", 100, 40}},
        // Boogyi's seat VIP plate sits on the avatar (its level label in the middle): a frame.
        {Where::PATH_CONTAINS, "boogyi/playerview/bg_vip", {"frame", 104, 104}},
        // The chip beside a money amount (the home screen's, the Boogyi seats' bars).
        {Where::PATH_CONTAINS, "gamelistnew/icon_chip", {"chip", 28, 28}},
        // The progress popups: info boxes and bars, row buttons, level pieces, the VIP table.
        {Where::PATH_CONTAINS, "gamelistnew/bg_info", {"bar", 300, 50}},
        {Where::PATH_CONTAINS, "popups/rank/btn_", {"button", 90, 60}},
        {Where::PATH_CONTAINS, "popups/rank/bg_me", {"plate", 300, 80}},
        {Where::PATH_CONTAINS, "popups/level/level_exp", {"bar", 300, 30}},
        {Where::PATH_CONTAINS, "popups/level/1", {"panel", 130, 200}},
        {Where::PATH_CONTAINS, "popups/level/2", {"panel", 130, 200}},
        {Where::PATH_CONTAINS, "popups/level/3", {"panel", 130, 200}},
        {Where::PATH_CONTAINS, "popups/profile/bgr_info", {"plate", 200, 50}},
        {Where::PATH_CONTAINS, "popups/profile/progress", {"bar", 200, 40}},
        {Where::PATH_CONTAINS, "profile/vip/bgr_vip02", {"panel", 1100, 400}},
        {Where::PATH_CONTAINS, "profile/vip/line", {"line", 4, 400}},
        // The lobby's back button and money box are nine-slices of this plate.
        {Where::BASE_PREFIX, "bkg_title_popup_full", {"plate", 480, 70}},
        // Boogyi's arranging overlay makes its drop and OK buttons twice this
        // picture's width at the right edge, beside the row of five cards.
        {Where::PATH_CONTAINS, "popups/base/btn_blue.", {"button", 130, 60}},
        {Where::PATH_CONTAINS, "popups/base/btn_orange.", {"button", 130, 60}},
        {Where::BASE_PREFIX, "btn", {"button", 200, 72}},
        {Where::BASE_CONTAINS, "button", {"button", 200, 72}},
        // The squeeze's court figures are drawn at 0.415 of their size inside the 150 x 210 card.
        {Where::PATH_CONTAINS, "img/card/card_vevi/", {"card", 300, 440}},
        {Where::PATH_CONTAINS, "img/card/", {"card", 120, 160}},
        {Where::BASE_PREFIX, "card", {"card", 120, 160}},
        {Where::BASE_CONTAINS, "chip", {"chip", 64, 64}},
        {Where::PATH_CONTAINS, "/chip", {"chip", 64, 64}},
        {Where::BASE_CONTAINS, "avatar", {"avatar", 128, 128}},
        {Where::BASE_PREFIX, "avt", {"avatar", 128, 128}},
        {Where::PATH_CONTAINS, "/avatar", {"avatar", 128, 128}},
        {Where::BASE_PREFIX, "ic_", {"icon", 56, 56}},
        {Where::BASE_PREFIX, "ico", {"icon", 56, 56}},
        {Where::BASE_CONTAINS, "icon", {"icon", 56, 56}},
        {Where::BASE_PREFIX, "bg", {"background", 1280, 720}},
        {Where::BASE_PREFIX, "bkg", {"background", 1280, 720}},
        {Where::BASE_CONTAINS, "background", {"background", 1280, 720}},
        {Where::BASE_PREFIX, "popup", {"panel", 480, 320}},
        {Where::BASE_PREFIX, "board", {"panel", 480, 320}},
        {Where::BASE_PREFIX, "box", {"panel", 480, 320}},
        {Where::BASE_PREFIX, "frame", {"panel", 480, 320}},
        {Where::BASE_PREFIX, "tab", {"tab", 200, 64}},
    };
    return table;
}

const PictureSize kDefault = {"picture", 96, 96};

}  // namespace

PictureSize sizeForPath(const std::string& path) {
    std::string lower;
    for (char c : path) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t slash = lower.find_last_of('/');
    const std::string base = slash == std::string::npos ? lower : lower.substr(slash + 1);
    for (const Rule& rule : rules()) {
        bool match = false;
        switch (rule.where) {
            case Where::BASE_PREFIX: match = base.compare(0, std::char_traits<char>::length(rule.text), rule.text) == 0; break;
            case Where::BASE_CONTAINS: match = base.find(rule.text) != std::string::npos; break;
            case Where::PATH_CONTAINS: match = lower.find(rule.text) != std::string::npos; break;
            case Where::NUMBERED_IN: {
                const size_t dot = base.find('.');
                match = lower.find(rule.text) != std::string::npos && dot != std::string::npos && dot > 0 &&
                        base.find_first_not_of("0123456789") == dot &&
                        lower.find(rule.text) + std::char_traits<char>::length(rule.text) + base.size() == lower.size();
                break;
            }
        }
        if (match) return rule.size;
    }
    return kDefault;
}

}  // namespace placeholder
