/*
 * Holds the fixed texts by which the program finds its stored values, files and sprite frames, and
 * lists their addresses in one catalogue. Four kinds of text are mixed: store keys, complete
 * paths, bare names that are looked up in a sheet or joined to a folder, and printf-style patterns
 * that must be filled before use. The strings are built during start-up, so a static initialiser
 * in another source file must not rely on them. The catalogue is kept by hand: a constant added
 * here has to be added there as well.
 */
#include "core/ResourcePaths.h"

namespace res {

// Keys of the key-value store
const std::string KEY_LANGUAGE_EN = "language_en";
// The text is what identifies a saved value. Renaming the C++ constant changes nothing for stored
// data, but changing the text makes a value saved under the former text unreachable.
const std::string KEY_CLICKED_PLAY_NOW = "CLICKED_PLAY_NOW";
// This key and the two after it share one ending and differ in their beginning. They must stay
// distinct, because two equal keys would make one stored value overwrite the other.
const std::string KEY_USER_PLAY_NOW_RODUDOR = "USER_PLAY_NOW_RODUDOR";
const std::string KEY_PASS_PLAY_NOW_RODUDOR = "PASS_PLAY_NOW_RODUDOR";
const std::string KEY_REG_LOGIN_PLAY_NOW_RODUDOR = "REG_LOGIN_PLAY_NOW_RODUDOR";

// UI text tables, fonts, sprite sheets and the particle file - UI text tables
const std::string CONFIG_TEXT_EN_JSON = "config/text_en.json";
// Both text tables lie in config/ and follow one naming scheme, but they are complete paths and
// not a pattern, so code that switches tables picks one constant or the other.
const std::string CONFIG_TEXT_RODUDOR_JSON = "config/text_rodudor.json";

// UI text tables, fonts, sprite sheets and the particle file - TrueType fonts
const std::string FONTS_ZAWGYI_ONE_TTF = "fonts/Zawgyi_One.ttf";
// The same file as FONTS_ZAWGYI_ONE_TTF, written out a second time. Pointing the default at
// another font means editing this line alone; moving the file means editing both.
const std::string FONT_DEFAULT_TTF = "fonts/Zawgyi_One.ttf";
const std::string FONTS_DIGITAL_TTF = "fonts/digital.ttf";

// UI text tables, fonts, sprite sheets and the particle file - Bitmap fonts
const std::string FONTS_NEGATIVE_FONT_FNT = "fonts/negative/font.fnt";
// A .fnt file is a descriptor that names its glyph pictures relative to itself, so a bitmap font
// has to be moved or replaced as a whole folder.
const std::string FONTS_POSITIVE_FONT_FNT = "fonts/positive/font.fnt";
// Six of the bitmap fonts listed here have the file name font.fnt and are told apart by folder
// alone. Copying them into one folder would make them overwrite each other.
const std::string FONTS_FONTBITMAP_FONT_FNT = "fonts/fontbitmap/font.fnt";
const std::string FONTS_FONT_CHEST_FONT_CHEST_FNT = "fonts/font_chest/font_chest.fnt";
// Folder and file are named differently here, font_money against slot_money, so the path cannot be
// built from the folder name as it can for font_chest.
const std::string FONTS_FONT_MONEY_SLOT_MONEY_FNT = "fonts/font_money/slot_money.fnt";
const std::string FONTS_RUMMY_FONT_NOC_RUMMY_FONT_FNT = "fonts/rummy/font_noc_rummy/font.fnt";
// The three rummy fonts sit one level deeper than the others, each in its own folder under
// fonts/rummy/, because all three files are called font.fnt.
const std::string FONTS_RUMMY_SO_CONG_FONT_FNT = "fonts/rummy/so_cong/font.fnt";
const std::string FONTS_RUMMY_SO_TRU_FONT_FNT = "fonts/rummy/so_tru/font.fnt";

// UI text tables, fonts, sprite sheets and the particle file - Sprite sheets
const std::string ANIMATION_LOAD_IC_PLIST = "animation/load/ic.plist";
// A sprite-sheet .plist describes named frames cut out of a texture. A frame can be found by name
// only after the sheet that contains it has been loaded.
const std::string ANIMATION_NETWORK_NETWORK_PLIST = "animation/network/network.plist";
// This sheet shares the folder img/card/ with loose pictures such as card_border.png, which are
// not reached through frame names but have full paths of their own further down.
const std::string IMG_CARD_SPRITES_PLIST = "img/card/sprites.plist";

// UI text tables, fonts, sprite sheets and the particle file - Particle system
const std::string PARTICLES_TEST1_PLIST = "particles/test1.plist";

// Sprite-frame names
const std::string FRAME_CARD_BG_PNG = "card_bg.png";
// Frame names carry no folder because they are looked up among loaded sprite frames. Given to a
// file loader, this text would mean a file in the resource root.
const std::string FRAME_CARD_BACK_RED1_PNG = "card_back_red1.png";
const std::string FRAME_CARD_JOKER_PNG = "card_joker.png";
const std::string FRAME_CARD_JOKER_TEXT_PNG = "card_joker_text.png";
// %d writes the number without padding: 7 gives "card_7.png", not "card_07.png". The frame names
// in the sheet have to follow the same form.
const std::string FRAME_CARD_D_PNG = "card_%d.png";
// Takes a text, so "joker" gives "card_joker.png", the same frame as FRAME_CARD_JOKER_PNG. A
// std::string has to be passed through c_str(), since a printf-style call cannot take the object.
const std::string FRAME_CARD_S_PNG = "card_%s.png";
// Takes the same argument as the pattern above and adds a suffix: "joker" gives
// "card_joker_small.png". The small frame is a separate entry and must exist under that name.
const std::string FRAME_CARD_S_SMALL_PNG = "card_%s_small.png";
// The number comes first and the text second: 7 and "x" give "card_7_x.png". Swapping the
// arguments is undefined behaviour, because %s would read the number as a pointer.
const std::string FRAME_CARD_D_S_PNG = "card_%d_%s.png";

// Slot machine - Folder patterns, both filled with the current game id (`GamePlayManager
const std::string IMG_GAME_SLOT_D_DIR = "img/game/slot/%d/";
// Filled with 7 this becomes "animation/slot/icon/7/". The closing slash belongs to the pattern,
// so a name is appended directly; adding another slash would double it.
const std::string ANIMATION_SLOT_ICON_D_DIR = "animation/slot/icon/%d/";

// Slot machine - Names joined to the picture folder
const std::string SLOT_BG_BLACK_JPG = "bg_black.jpg";
// Not loadable on its own. With game id 7 the full path is "img/game/slot/7/" followed by this
// name, so each slot game brings its own picture under the same file name.
const std::string SLOT_BKG_SLOT_JPG = "bkg_slot.jpg";
// This header picture varies with the game id through its folder, while the header skeleton
// further down has one fixed path for all ids.
const std::string SLOT_HEADER_PNG = "header.png";
const std::string SLOT_BTN_BUY_PNG = "btn_buy.png";
const std::string SLOT_BTN_MENU_PNG = "btn_menu.png";
const std::string SLOT_BTN_HELP_PNG = "btn_help.png";
const std::string SLOT_BOX_INFO_PNG = "box_info.png";
const std::string SLOT_ICO_COIN_PNG = "ico_coin.png";
const std::string SLOT_FOOTER_PNG = "footer.png";
const std::string SLOT_SHADOW_PNG = "shadow.png";
// Not the same picture as IMG_GAME_BOX_BET_BG_PNG, which has a fixed path outside the slot
// folders.
const std::string SLOT_BOX_BET_PNG = "box_bet.png";
const std::string SLOT_BG_RESULT_PNG = "bg_result.png";
const std::string SLOT_BTN_TRU_PNG = "btn_tru.png";
const std::string SLOT_BTN_CONG_PNG = "btn_cong.png";
const std::string SLOT_BTN_MAX_BET_PNG = "btn_max_bet.png";
// Spin and stop are two separate files. A slot folder that lacks either one leaves the button
// without a picture in that state.
const std::string SLOT_BTN_SPIN_PNG = "btn_spin.png";
const std::string SLOT_BTN_STOP_PNG = "btn_stop.png";
// A file of this name also exists in the list under img/game/koprok/. The bare name here becomes
// unambiguous only once the slot folder is put in front.
const std::string SLOT_BKG_TABLE_PNG = "bkg_table.png";
// The folder matters here too, because IMG_GAME_MAUBINH_BG_SCORE_PNG ends in the same file name.
const std::string SLOT_BG_SCORE_PNG = "bg_score.png";
const std::string SLOT_BTN_FREESPIN_PNG = "btn_freespin.png";
// Background of the rules popup; the numbered rule pictures come from SLOT_RULE_D_PNG and are
// separate files in the same folder.
const std::string SLOT_BKG_POPUP_RULE_PNG = "bkg_popup_rule.png";
const std::string SLOT_BTNLEFT_PNG = "btnleft.png";
const std::string SLOT_CLOSE_PNG = "close.png";
const std::string SLOT_PRESS_SPIN_PNG = "press_spin.png";
const std::string SLOT_TILTE_RULE_PNG = "tilte_rule.png";
// A second table background beside bkg_table.png. Both names are joined to the same folder, so the
// suffix is what keeps them apart.
const std::string SLOT_BKG_TABLE_BLACK_PNG = "bkg_table_black.png";
// The file name has a capital I, which the constant's all-capitals name hides. Android asset names
// are case-sensitive, so "bgicon.png" would not be found there.
const std::string SLOT_BGICON_PNG = "bgIcon.png";
// If folder and name are joined before filling, the result is "img/game/slot/%d/rule%d.png" and
// needs two numbers, the game id first: 7 and 2 give "img/game/slot/7/rule2.png".
const std::string SLOT_RULE_D_PNG = "rule%d.png";
// Consists of the number alone, so it makes sense only behind the slot picture folder: id 7 and
// number 4 give "img/game/slot/7/4.png".
const std::string SLOT_D_PNG = "%d.png";

// Slot machine - Pattern pair joined to the symbol-animation folder and filled with a symbol number
const std::string SLOT_D_SKELETON_JSON = "%d/skeleton.json";
// Must be filled with the same symbol number as the .json pattern. For id 7 and symbol 4 the pair
// is "animation/slot/icon/7/4/skeleton.json" and the .atlas beside it.
const std::string SLOT_D_SKELETON_ATLAS = "%d/skeleton.atlas";

// Spine skeletons - Table screens and the home screen
const std::string ANIMATION_DAILY_ANIM_LOGIN_JSON = "animation/daily/Anim_Login.json";
// A Spine animation needs two files: the .json holds bones and movements, the .atlas says where
// the picture parts lie in the texture. They come from one export, so replace both together, along
// with the texture the atlas names.
const std::string ANIMATION_DAILY_ANIM_LOGIN_ATLAS = "animation/daily/Anim_Login.atlas";
const std::string ANIMATION_DEALER_SKELETON_JSON = "animation/dealer/skeleton.json";
// The name skeleton is used by many folders below, so the folder identifies the animation. This
// dealer is a different one from those under animation/velmarosti/dealer/.
const std::string ANIMATION_DEALER_SKELETON_ATLAS = "animation/dealer/skeleton.atlas";
const std::string ANIMATION_DRAW_DRAW_JSON = "animation/draw/draw.json";
const std::string ANIMATION_DRAW_DRAW_ATLAS = "animation/draw/draw.atlas";
const std::string ANIMATION_THANG_WIN_JSON = "animation/thang/win.json";
// The folder is called thang and the files win, so the path cannot be derived from one name. The
// pair under thua/ with its lose files is built the same way.
const std::string ANIMATION_THANG_WIN_ATLAS = "animation/thang/win.atlas";
const std::string ANIMATION_THUA_LOSE_JSON = "animation/thua/lose.json";
const std::string ANIMATION_THUA_LOSE_ATLAS = "animation/thua/lose.atlas";
// The number is the folder, not the file: 3 gives "animation/emoticon/3/skeleton.json". The atlas
// pattern must receive the same 3, or bones and picture parts of two animations would be mixed.
const std::string ANIMATION_EMOTICON_D_SKELETON_JSON = "animation/emoticon/%d/skeleton.json";
const std::string ANIMATION_EMOTICON_D_SKELETON_ATLAS = "animation/emoticon/%d/skeleton.atlas";
// Here the text is the file name, and all these animations share one folder: "x" gives
// "animation/nemnhau/x.json" and, through the next pattern, "animation/nemnhau/x.atlas".
const std::string ANIMATION_NEMNHAU_S_JSON = "animation/nemnhau/%s.json";
const std::string ANIMATION_NEMNHAU_S_ATLAS = "animation/nemnhau/%s.atlas";
const std::string ANIMATION_FREECHIP_FREECHIP_JSON = "animation/freechip/freechip.json";
const std::string ANIMATION_FREECHIP_FREECHIP_ATLAS = "animation/freechip/freechip.atlas";
// Lies beside animation/slot/, not inside it, and takes no game id.
const std::string ANIMATION_SLOTPOKER_SPIN_JSON = "animation/slotpoker/spin.json";
const std::string ANIMATION_SLOTPOKER_SPIN_ATLAS = "animation/slotpoker/spin.atlas";
// The only skeleton path in this list under animation/rummy/; the rest of the rummy material is
// spread over fonts/, sounds/ and img/game/.
const std::string ANIMATION_RUMMY_WIN_INDIA_SKELETON_JSON = "animation/rummy/win_india/skeleton.json";
const std::string ANIMATION_RUMMY_WIN_INDIA_SKELETON_ATLAS = "animation/rummy/win_india/skeleton.atlas";

// Spine skeletons - Binh table
const std::string ANIMATION_MAUBINH_3LA_FLASH_SKELETON_JSON = "animation/maubinh/3la_flash/skeleton.json";
const std::string ANIMATION_MAUBINH_3LA_FLASH_SKELETON_ATLAS = "animation/maubinh/3la_flash/skeleton.atlas";
// Same file names as in the 3la_flash folder. The digit is a fixed part of the folder name, and no
// pattern is provided to choose between the two.
const std::string ANIMATION_MAUBINH_5LA_FLASH_SKELETON_JSON = "animation/maubinh/5la_flash/skeleton.json";
const std::string ANIMATION_MAUBINH_5LA_FLASH_SKELETON_ATLAS = "animation/maubinh/5la_flash/skeleton.atlas";
// The folder is bom but the files are named bomb; the still picture with icon_bom in its name is a
// separate resource under img/game/maubinh/.
const std::string ANIMATION_MAUBINH_BOM_BOMB_JSON = "animation/maubinh/bom/bomb.json";
const std::string ANIMATION_MAUBINH_BOM_BOMB_ATLAS = "animation/maubinh/bom/bomb.atlas";
const std::string ANIMATION_MAUBINH_DECLARE_SKELETON_JSON = "animation/maubinh/declare/skeleton.json";
const std::string ANIMATION_MAUBINH_DECLARE_SKELETON_ATLAS = "animation/maubinh/declare/skeleton.atlas";
const std::string ANIMATION_MAUBINH_JACKPOT_SKELETON_JSON = "animation/maubinh/jackpot/skeleton.json";
const std::string ANIMATION_MAUBINH_JACKPOT_SKELETON_ATLAS = "animation/maubinh/jackpot/skeleton.atlas";
const std::string ANIMATION_MAUBINH_SAP_CA_LANG_SKELETON_JSON = "animation/maubinh/sap_ca_lang/skeleton.json";
const std::string ANIMATION_MAUBINH_SAP_CA_LANG_SKELETON_ATLAS = "animation/maubinh/sap_ca_lang/skeleton.atlas";
const std::string ANIMATION_MAUBINH_SOBAI_SKELETON_JSON = "animation/maubinh/sobai/skeleton.json";
const std::string ANIMATION_MAUBINH_SOBAI_SKELETON_ATLAS = "animation/maubinh/sobai/skeleton.atlas";
const std::string ANIMATION_MAUBINH_SPECIAL_SKELETON_JSON = "animation/maubinh/special/skeleton.json";
const std::string ANIMATION_MAUBINH_SPECIAL_SKELETON_ATLAS = "animation/maubinh/special/skeleton.atlas";
// One of the few pairs in this folder group whose files are not called skeleton. Giving them that
// common name would break both this path and the atlas path below.
const std::string ANIMATION_MAUBINH_START_GAME_BATDAU_JSON = "animation/maubinh/start_game/batdau.json";
const std::string ANIMATION_MAUBINH_START_GAME_BATDAU_ATLAS = "animation/maubinh/start_game/batdau.atlas";
const std::string ANIMATION_MAUBINH_WIN_SKELETON_JSON = "animation/maubinh/win/skeleton.json";
const std::string ANIMATION_MAUBINH_WIN_SKELETON_ATLAS = "animation/maubinh/win/skeleton.atlas";
// Folder and file names differ again, xetank against tank; json and atlas still share one base
// name, as the other pairs do.
const std::string ANIMATION_MAUBINH_XETANK_TANK_JSON = "animation/maubinh/xetank/tank.json";
const std::string ANIMATION_MAUBINH_XETANK_TANK_ATLAS = "animation/maubinh/xetank/tank.atlas";

// Spine skeletons - Vevi tables
const std::string ANIMATION_VELMAROSTI_DEALER_DEALER_VEVI_JSON = "animation/velmarosti/dealer/dealer_vevi.json";
// Two different skeletons share the folder velmarosti/dealer/: dealer_vevi and skeleton. Here the
// file name separates them, so take care not to combine one's json with the other's atlas.
const std::string ANIMATION_VELMAROSTI_DEALER_DEALER_VEVI_ATLAS = "animation/velmarosti/dealer/dealer_vevi.atlas";
const std::string ANIMATION_VELMAROSTI_DEALER_SKELETON_JSON = "animation/velmarosti/dealer/skeleton.json";
const std::string ANIMATION_VELMAROSTI_DEALER_SKELETON_ATLAS = "animation/velmarosti/dealer/skeleton.atlas";
// The folder says dealerwin and the files bankerwin. Code that builds the path from a single word
// would miss one of the two.
const std::string ANIMATION_VELMAROSTI_DEALERWIN_BANKERWIN_JSON = "animation/velmarosti/dealerwin/bankerwin.json";
const std::string ANIMATION_VELMAROSTI_DEALERWIN_BANKERWIN_ATLAS = "animation/velmarosti/dealerwin/bankerwin.atlas";
const std::string ANIMATION_VELMAROSTI_HAND_HAND_JSON = "animation/velmarosti/hand/hand.json";
const std::string ANIMATION_VELMAROSTI_HAND_HAND_ATLAS = "animation/velmarosti/hand/hand.atlas";
const std::string ANIMATION_VELMAROSTI_LIGHT_SKELETON_JSON = "animation/velmarosti/light/skeleton.json";
const std::string ANIMATION_VELMAROSTI_LIGHT_SKELETON_ATLAS = "animation/velmarosti/light/skeleton.atlas";
const std::string ANIMATION_VELMAROSTI_NOTICE_SKELETON_JSON = "animation/velmarosti/notice/skeleton.json";
const std::string ANIMATION_VELMAROSTI_NOTICE_SKELETON_ATLAS = "animation/velmarosti/notice/skeleton.atlas";
// Three animations in this list use the file name slap: ready_bet, ready_card and the one under
// img/game/show/ready/. The folder is what tells them apart.
const std::string ANIMATION_VELMAROSTI_READY_BET_SLAP_JSON = "animation/velmarosti/ready_bet/slap.json";
const std::string ANIMATION_VELMAROSTI_READY_BET_SLAP_ATLAS = "animation/velmarosti/ready_bet/slap.atlas";
// Differs from the pair above in one folder name only, which makes it easy to pick the wrong
// constant: a slip still loads without error but plays the other animation.
const std::string ANIMATION_VELMAROSTI_READY_CARD_SLAP_JSON = "animation/velmarosti/ready_card/slap.json";
const std::string ANIMATION_VELMAROSTI_READY_CARD_SLAP_ATLAS = "animation/velmarosti/ready_card/slap.atlas";
const std::string ANIMATION_VELMAROSTI_START_SKELETON_JSON = "animation/velmarosti/start/skeleton.json";
const std::string ANIMATION_VELMAROSTI_START_SKELETON_ATLAS = "animation/velmarosti/start/skeleton.atlas";

// Spine skeletons - Slot machine
const std::string ANIMATION_SLOT_5OFAKIND_SKELETON_JSON = "animation/slot/5ofakind/skeleton.json";
// Apart from the symbol icons, the slot animations have fixed paths without a game id, so changing
// one of these files changes it for every slot game that shows it.
const std::string ANIMATION_SLOT_5OFAKIND_SKELETON_ATLAS = "animation/slot/5ofakind/skeleton.atlas";
const std::string ANIMATION_SLOT_ANIM_ROUND_SKELETON_JSON = "animation/slot/anim_round/skeleton.json";
const std::string ANIMATION_SLOT_ANIM_ROUND_SKELETON_ATLAS = "animation/slot/anim_round/skeleton.atlas";
const std::string ANIMATION_SLOT_BG_SKELETON_JSON = "animation/slot/bg/skeleton.json";
// The animated background is separate from the per-game still pictures bkg_slot.jpg and
// bg_black.jpg, which are found through the game-id folder.
const std::string ANIMATION_SLOT_BG_SKELETON_ATLAS = "animation/slot/bg/skeleton.atlas";
const std::string ANIMATION_SLOT_BIGWIN_SKELETON_JSON = "animation/slot/bigwin/skeleton.json";
const std::string ANIMATION_SLOT_BIGWIN_SKELETON_ATLAS = "animation/slot/bigwin/skeleton.atlas";
const std::string ANIMATION_SLOT_BTNSPIN_SKELETON_JSON = "animation/slot/btnspin/skeleton.json";
// The animated counterpart of the name btn_spin.png: this one has a fixed path, while the still
// picture is looked up in the folder of the current game.
const std::string ANIMATION_SLOT_BTNSPIN_SKELETON_ATLAS = "animation/slot/btnspin/skeleton.atlas";
const std::string ANIMATION_SLOT_BUY_SKELETON_JSON = "animation/slot/buy/skeleton.json";
const std::string ANIMATION_SLOT_BUY_SKELETON_ATLAS = "animation/slot/buy/skeleton.atlas";
const std::string ANIMATION_SLOT_CHIPBAY_SKELETON_JSON = "animation/slot/chipbay/skeleton.json";
const std::string ANIMATION_SLOT_CHIPBAY_SKELETON_ATLAS = "animation/slot/chipbay/skeleton.atlas";
const std::string ANIMATION_SLOT_FREENUM_SKELETON_JSON = "animation/slot/freenum/skeleton.json";
const std::string ANIMATION_SLOT_FREENUM_SKELETON_ATLAS = "animation/slot/freenum/skeleton.atlas";
const std::string ANIMATION_SLOT_FREESPIN_SKELETON_JSON = "animation/slot/freespin/skeleton.json";
const std::string ANIMATION_SLOT_FREESPIN_SKELETON_ATLAS = "animation/slot/freespin/skeleton.atlas";
// freespin_border is a skeleton of its own and not a part of freespin, so showing both takes two
// loads with two pairs of files.
const std::string ANIMATION_SLOT_FREESPIN_BORDER_SKELETON_JSON = "animation/slot/freespin_border/skeleton.json";
const std::string ANIMATION_SLOT_FREESPIN_BORDER_SKELETON_ATLAS = "animation/slot/freespin_border/skeleton.atlas";
const std::string ANIMATION_SLOT_HEADER_SKELETON_JSON = "animation/slot/header/skeleton.json";
const std::string ANIMATION_SLOT_HEADER_SKELETON_ATLAS = "animation/slot/header/skeleton.atlas";
const std::string ANIMATION_SLOT_SNOW_SKELETON_JSON = "animation/slot/snow/skeleton.json";
const std::string ANIMATION_SLOT_SNOW_SKELETON_ATLAS = "animation/slot/snow/skeleton.atlas";
// No folder named plain win exists among the slot paths here; the similarly named win skeletons
// belong to thang/ and maubinh/.
const std::string ANIMATION_SLOT_WIN_NEW_SKELETON_JSON = "animation/slot/win_new/skeleton.json";
const std::string ANIMATION_SLOT_WIN_NEW_SKELETON_ATLAS = "animation/slot/win_new/skeleton.atlas";

// Spine skeletons - Kept beside pictures
const std::string IMG_GAME_BOHN_CONNECT_CONNECT_JSON = "img/game/bohn/connect/connect.json";
// The skeletons in this group lie in img/ instead of animation/. A packaging or preload step that
// collects Spine files from animation/ alone would leave them out.
const std::string IMG_GAME_BOHN_CONNECT_CONNECT_ATLAS = "img/game/bohn/connect/connect.atlas";
// The button is animated and needs this json, its atlas and the atlas texture; it is not a single
// picture like the other buttons under img/game/show/.
const std::string IMG_GAME_SHOW_BTN_CONFIRM_BUTTON_CONFIRM_JSON = "img/game/show/btn_confirm/button_confirm.json";
const std::string IMG_GAME_SHOW_BTN_CONFIRM_BUTTON_CONFIRM_ATLAS = "img/game/show/btn_confirm/button_confirm.atlas";
// Shares the file name slap with two animations under animation/velmarosti/, but the folder here
// is plain ready.
const std::string IMG_GAME_SHOW_READY_SLAP_JSON = "img/game/show/ready/slap.json";
const std::string IMG_GAME_SHOW_READY_SLAP_ATLAS = "img/game/show/ready/slap.atlas";
// The only skeleton listed under img/lobbynew/, where the other entries are pictures. A loader
// chosen by folder would treat it wrongly; the extension decides.
const std::string IMG_LOBBYNEW_PLAYNOW_SKELETON_JSON = "img/lobbynew/playnow/skeleton.json";
const std::string IMG_LOBBYNEW_PLAYNOW_SKELETON_ATLAS = "img/lobbynew/playnow/skeleton.atlas";

// Sounds
const std::string SOUNDS_BOLUOT_MP3 = "sounds/boluot.mp3";
// Sounds without a subfolder come first, followed by groups with their own folders. The path is
// relative to the resource root, so sounds/ must stay part of the text.
const std::string SOUNDS_CLICK_MP3 = "sounds/click.mp3";
const std::string SOUNDS_KNOCK_MP3 = "sounds/knock.mp3";
const std::string SOUNDS_REMOVE_MP3 = "sounds/remove.mp3";
const std::string SOUNDS_TIP_MP3 = "sounds/tip.mp3";
// The 1 is a fixed part of the name and not a placeholder; no other card_flip file is listed.
const std::string SOUNDS_CARD_FLIP_1_MP3 = "sounds/card_flip_1.mp3";
const std::string SOUNDS_ALLIN_MP3 = "sounds/allin.mp3";
const std::string SOUNDS_WIN_MP3 = "sounds/win.mp3";
const std::string SOUNDS_BET_MP3 = "sounds/bet.mp3";
const std::string SOUNDS_LOSE_MP3 = "sounds/lose.mp3";
const std::string SOUNDS_NEMXU_MP3 = "sounds/nemxu.mp3";
const std::string SOUNDS_CHIABAI_MP3 = "sounds/chiabai.mp3";
// Close and click are separate files, so a close button that should sound different from an
// ordinary one has to ask for this constant explicitly.
const std::string SOUNDS_CLOSE_POPUP_MP3 = "sounds/close_popup.mp3";
const std::string SOUNDS_CASBG_AUDIO_MP3 = "sounds/casbg_audio.mp3";
const std::string SOUNDS_TABLE_MUSIC_MP3 = "sounds/table_music.mp3";
const std::string SOUNDS_ACTION_BOM_MP3 = "sounds/action/bom.mp3";
// The sounds in action/ are listed one by one, not through a pattern. Another action needs its own
// constant here and its own line in the catalogue.
const std::string SOUNDS_ACTION_KISS_MP3 = "sounds/action/kiss.mp3";
const std::string SOUNDS_ACTION_WATER_MP3 = "sounds/action/water.mp3";
const std::string SOUNDS_ACTION_BEER_MP3 = "sounds/action/beer.mp3";
const std::string SOUNDS_ACTION_ROSE_MP3 = "sounds/action/rose.mp3";
const std::string SOUNDS_BAUCUA_AUDIO_DICESHAKE_01_MP3 = "sounds/baucua/audio_diceshake_01.mp3";
// The shake and open sounds both end in _01. As there is no placeholder, the number must be kept
// as part of the file name.
const std::string SOUNDS_BAUCUA_AUDIO_DICEOPEN_01_MP3 = "sounds/baucua/audio_diceopen_01.mp3";
// clockTick has a capital T while clockhurry below is all lower case. On a case-sensitive file
// system the two spellings have to be kept exactly as written.
const std::string SOUNDS_BAUCUA_CLOCKTICK_MP3 = "sounds/baucua/clockTick.mp3";
const std::string SOUNDS_BAUCUA_CLOCKHURRY_MP3 = "sounds/baucua/clockhurry.mp3";
const std::string SOUNDS_RUMMY_FINISHED_MP3 = "sounds/rummy/finished.mp3";
// The folder velmarosti holds this group's sounds, while the two entries under vevi2/ further down
// form a separate folder; neither can be reached by changing the file name alone.
const std::string SOUNDS_VELMAROSTI_START_GAME_MP3 = "sounds/velmarosti/start_game.mp3";
const std::string SOUNDS_VELMAROSTI_COMPARE_LOSE_MP3 = "sounds/velmarosti/compare_lose.mp3";
const std::string SOUNDS_VELMAROSTI_COMPARE_WIN_MP3 = "sounds/velmarosti/compare_win.mp3";
const std::string SOUNDS_VELMAROSTI_WIN_BANKER_MP3 = "sounds/velmarosti/win_banker.mp3";
const std::string SOUNDS_VELMAROSTI_ALERT_MP3 = "sounds/velmarosti/alert.mp3";
const std::string SOUNDS_VEVI2_DEMNGUOC_MP3 = "sounds/vevi2/demnguoc.mp3";
const std::string SOUNDS_VEVI2_CHIPS_WINNER_MP3 = "sounds/vevi2/chips_winner.mp3";
const std::string SOUNDS_SLOT_SND_MAX_BET_MP3 = "sounds/slot/snd_max_bet.mp3";
const std::string SOUNDS_SLOT_SND_BTN_SPIN_MP3 = "sounds/slot/snd_btn_spin.mp3";
const std::string SOUNDS_SLOT_SND_WILD_SCATTER_MP3 = "sounds/slot/snd_wild_scatter.mp3";
const std::string SOUNDS_SLOT_SND_MEGA_WIN_MP3 = "sounds/slot/snd_mega_win.mp3";
const std::string SOUNDS_SLOT_SND_BIG_WIN_MP3 = "sounds/slot/snd_big_win.mp3";
const std::string SOUNDS_SLOT_SND_SHOW_LINE_MP3 = "sounds/slot/snd_show_line.mp3";
const std::string SOUNDS_SLOT_CHIP_BAY_MP3 = "sounds/slot/chip_bay.mp3";
// The sound is spelled 5of_kind and the matching-looking animation folder 5ofakind, so one name
// cannot be used to build the other.
const std::string SOUNDS_SLOT_5OF_KIND_MP3 = "sounds/slot/5of_kind.mp3";
const std::string SOUNDS_SLOT_SND_FREE_SPIN_MP3 = "sounds/slot/snd_free_spin.mp3";
// The number belongs to the file name. This is not a pattern, so filling in another game id is not
// possible without a further constant or a %d in its place.
const std::string SOUNDS_SLOT_BKG_MUSIC_9008_MP3 = "sounds/slot/bkg_music_9008.mp3";

// Shared by many screens
const std::string IMG_BKG_BLACK_PNG = "img/bkg_black.png";
// Pictures under img/common/ and img/popups/base/ are used by many screens, so replacing one of
// these files changes all of its users at once.
const std::string IMG_COMMON_BG_NOTI_PNG = "img/common/bg_noti.png";
const std::string IMG_COMMON_IC_SPEAK_PNG = "img/common/ic_speak.png";
// ic1 and ic2 are two fixed names. With only two files and no placeholder, code that counts
// further than 2 would have nothing to load.
const std::string IMG_COMMON_IC1_PNG = "img/common/ic1.png";
const std::string IMG_COMMON_IC2_PNG = "img/common/ic2.png";
const std::string IMG_COMMON_BORDER_AVA_PNG = "img/common/border_ava.png";
const std::string IMG_POPUPS_BASE_BKG_COMPARE_PNG = "img/popups/base/bkg_compare.png";
const std::string IMG_POPUPS_BASE_BKG_LEFT_PNG = "img/popups/base/bkg_left.png";
const std::string IMG_POPUPS_BASE_BKG_LISTVIEW_PNG = "img/popups/base/bkg_listview.png";
const std::string IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG = "img/popups/base/bkg_popup_dark.png";
// Differs from the dark background above by its suffix only. Both are complete pictures, so
// choosing the dark look means choosing another constant, not tinting this one.
const std::string IMG_POPUPS_BASE_BKG_POPUP_PNG = "img/popups/base/bkg_popup.png";
// There are two title bars, this full one and bkg_title_popup.png a few lines below. Shortening
// the name still yields a valid path, but to the other picture.
const std::string IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG = "img/popups/base/bkg_title_popup_full.png";
const std::string IMG_POPUPS_BASE_BTN_BLUE_DARK_PNG = "img/popups/base/btn_blue_dark.png";
// Blue comes in three files: dark, light and plain btn_blue.png. Code that picks a button by
// colour name alone gets the plain one.
const std::string IMG_POPUPS_BASE_BTN_BLUE_LIGHT_PNG = "img/popups/base/btn_blue_light.png";
const std::string IMG_POPUPS_BASE_BTN_CLOSE_PNG = "img/popups/base/btn_close.png";
// Another icon_back.png lies in img/lobbynew/. They are separate files, so a change to the popup
// arrow does not reach the lobby.
const std::string IMG_POPUPS_BASE_ICON_BACK_PNG = "img/popups/base/icon_back.png";
const std::string IMG_POPUPS_BASE_BKG_TITLE_POPUP_PNG = "img/popups/base/bkg_title_popup.png";
const std::string IMG_POPUPS_BASE_DOT_OFF_PNG = "img/popups/base/dot_off.png";
// The off picture is listed before the on picture. When both are passed to something that expects
// on first, the order has to be turned round.
const std::string IMG_POPUPS_BASE_DOT_ON_PNG = "img/popups/base/dot_on.png";
const std::string IMG_POPUPS_BASE_BTN_BLUE_PNG = "img/popups/base/btn_blue.png";
const std::string IMG_POPUPS_BASE_BTN_ORANGE_PNG = "img/popups/base/btn_orange.png";
const std::string IMG_POPUPS_BASE_BTN_GREEN_PNG = "img/popups/base/btn_green.png";
const std::string IMG_POPUPS_BASE_BTN_BROWN_PNG = "img/popups/base/btn_brown.png";
// Gray is a ready-made picture like the other colours, so a button drawn with it remains clickable
// unless the code disables it as well.
const std::string IMG_POPUPS_BASE_BTN_GRAY_PNG = "img/popups/base/btn_gray.png";
const std::string IMG_POPUPS_BASE_BTN_PURPLE_PNG = "img/popups/base/btn_purple.png";
const std::string IMG_POPUPS_BASE_BTN_RED_PNG = "img/popups/base/btn_red.png";
const std::string IMG_BANNER_DOT_BANNER_ACTIVE_PNG = "img/banner/dot_banner_active.png";
// In this pair the active dot comes first and the normal one second, the reverse of dot_off and
// dot_on above.
const std::string IMG_BANNER_DOT_BANNER_NORMAL_PNG = "img/banner/dot_banner_normal.png";
// A single arrow picture is listed for the banner; a second direction has to come from flipping or
// turning it, as no mirrored file is named here.
const std::string IMG_BANNER_ARROW_BANNER_PNG = "img/banner/arrow_banner.png";
const std::string IMG_CHATHISTORY_BG_ZIN_PNG = "img/chathistory/bg_zin.png";
// zin and zout are two separate backgrounds whose names differ by a few letters, so check the
// constant twice when using them side by side.
const std::string IMG_CHATHISTORY_BG_ZOUT_PNG = "img/chathistory/bg_zout.png";
const std::string IMG_CHATHISTORY_LINE_PNG = "img/chathistory/line.png";
const std::string IMG_CHATHISTORY_ARROW_PNG = "img/chathistory/arrow.png";
// A fixed card, not a pattern: the text names one face only, and the other cards cannot be reached
// by changing an argument.
const std::string IMG_CHATHISTORY_MINI_CARD_2CO_PNG = "img/chathistory/mini_card/2co.png";
// The back in miniature is a loose file with a full path, whereas FRAME_CARD_BACK_RED1_PNG names a
// frame in a sheet. They are loaded in different ways.
const std::string IMG_CHATHISTORY_MINI_CARD_CARD_BACK_PNG = "img/chathistory/mini_card/card_back.png";

// Shared by many screens - Cards and chips
const std::string IMG_CARD_CARD_BORDER_PNG = "img/card/card_border.png";
// The green border is a second file, not a tinted copy of the plain one, so a change of shape has
// to be made in both pictures.
const std::string IMG_CARD_CARD_BORDER_GREEN_PNG = "img/card/card_border_green.png";
// Number and text follow each other without a separator: 10 and "x" give
// "img/card/card_vevi/10x.png". The frame pattern FRAME_CARD_D_S_PNG has underscores and would
// give "card_10_x.png" for the same arguments.
const std::string IMG_CARD_CARD_VEVI_D_S_PNG = "img/card/card_vevi/%d%s.png";
// Expects a text, so a number has to be converted first: "500" gives "img/chip/500.png". Handing
// an integer to %s is undefined behaviour.
const std::string IMG_CHIP_S_PNG = "img/chip/%s.png";

// Table screens
const std::string IMG_GAME_BKG_WINNER_PNG = "img/game/bkg_winner.png";
const std::string IMG_GAME_IC_AUTO_EXIT_PNG = "img/game/ic_auto_exit.png";
// A JPEG has no transparency, so this picture suits a full background but cannot be laid over
// another one with see-through edges.
const std::string IMG_GAME_BKG_INGAME_JPG = "img/game/bkg_ingame.jpg";
// Being a PNG, the table can have transparent surroundings and be drawn over the JPEG background
// above.
const std::string IMG_GAME_TABLE_CASINO_PNG = "img/game/table_casino.png";
const std::string IMG_GAME_POT_PNG = "img/game/pot.png";
const std::string IMG_GAME_BTN_CHAT_QUICK_PNG = "img/game/btn_chat_quick.png";
const std::string IMG_GAME_CDTIME_BIG_PNG = "img/game/cdtime_big.png";
const std::string IMG_GAME_IC_HOST_PNG = "img/game/ic_host.png";
// Takes a number and keeps the prefix: 5 gives "img/game/chip_5.png". This is a different set from
// IMG_CHIP_S_PNG, which takes a text and has its own folder.
const std::string IMG_GAME_CHIP_D_PNG = "img/game/chip_%d.png";
const std::string IMG_GAME_BKG_THANHBAR_PNG = "img/game/bkg_thanhbar.png";
const std::string IMG_GAME_GIRL_PNG = "img/game/girl.png";
const std::string IMG_GAME_BUBBLE_CHAT_PNG = "img/game/bubble_chat.png";
const std::string IMG_GAME_ICON_TIP_PNG = "img/game/icon_tip.png";
const std::string IMG_GAME_BTN_CAMERA_PNG = "img/game/btn_camera.png";
const std::string IMG_GAME_BOX_BET_BG_PNG = "img/game/box_bet_bg.png";
// Written boxbet without an underscore, unlike box_bet_bg.png just above, so the two names cannot
// share a common prefix in code.
const std::string IMG_GAME_BOXBET_CHIP_PNG = "img/game/boxbet_chip.png";
// The rummy folder has an icon_dealer.png of its own; this one is the copy for tables that use the
// general folder.
const std::string IMG_GAME_ICON_DEALER_PNG = "img/game/icon_dealer.png";
// The same path results from the next pattern filled with "beer2". If the file is renamed, both
// ways of reaching it have to be considered.
const std::string IMG_GAME_INFO_USER_IC_BEER2_PNG = "img/game/info_user/ic_beer2.png";
// The text replaces the end of the name: "rose" gives "img/game/info_user/ic_rose.png". An empty
// text gives "ic_.png", so the argument has to be checked before filling.
const std::string IMG_GAME_INFO_USER_IC_S_PNG = "img/game/info_user/ic_%s.png";
const std::string IMG_GAME_INFO_USER_BKG_ICON_PNG = "img/game/info_user/bkg_icon.png";
const std::string IMG_GAME_MENU_GROUP_BTN_LEAVE_TABLE_PNG = "img/game/menu_group/btn_leave_table.png";
const std::string IMG_GAME_MENU_GROUP_BTN_CHANGE_TABLE_PNG = "img/game/menu_group/btn_change_table.png";
const std::string IMG_GAME_MENU_GROUP_BTN_GUIDE_PNG = "img/game/menu_group/btn_guide.png";
// Two names in this menu folder, music and voice, lack the btn_ prefix the others have, so a path
// built from that prefix would miss them.
const std::string IMG_GAME_MENU_GROUP_MUSIC_PNG = "img/game/menu_group/music.png";
const std::string IMG_GAME_MENU_GROUP_BTN_INVITE_TABLE_PNG = "img/game/menu_group/btn_invite_table.png";
const std::string IMG_GAME_MENU_GROUP_VOICE_PNG = "img/game/menu_group/voice.png";
const std::string IMG_GAME_QUICKCHAT_TAB_EMO_ON_PNG = "img/game/quickchat/tab_emo_on.png";
const std::string IMG_GAME_QUICKCHAT_BG_QUICKCHAT_PNG = "img/game/quickchat/bg_quickchat.png";
// Emoticon and text tabs have an on and an off picture each. Changing tabs therefore means
// exchanging two pictures at once: emo_on with text_off, or emo_off with text_on.
const std::string IMG_GAME_QUICKCHAT_TAB_EMO_OFF_PNG = "img/game/quickchat/tab_emo_off.png";
const std::string IMG_GAME_QUICKCHAT_TAB_TEXT_ON_PNG = "img/game/quickchat/tab_text_on.png";
const std::string IMG_GAME_QUICKCHAT_TAB_TEXT_OFF_PNG = "img/game/quickchat/tab_text_off.png";
const std::string IMG_GAME_QUICKCHAT_BG_EMO_PNG = "img/game/quickchat/bg_emo.png";
const std::string IMG_GAME_QUICKCHAT_LINE_PNG = "img/game/quickchat/line.png";
// The number is the file name: 3 gives "img/game/quickchat/smiley/3.png". In the emoticon skeleton
// pattern the number is a folder, so the two patterns are not interchangeable.
const std::string IMG_GAME_QUICKCHAT_SMILEY_D_PNG = "img/game/quickchat/smiley/%d.png";

// Table screens - Vevi tables
const std::string IMG_GAME_VEVI2_BANHER_VEVI2_PNG = "img/game/vevi2/banher_vevi2.png";
const std::string IMG_GAME_VEVI2_BG_COUNT_VEVI2_PNG = "img/game/vevi2/bg_count_vevi2.png";
// This slider background and the button after it are separate from the slide_new/ set further
// down; mixing parts of both sets would combine pictures not drawn for each other's size.
const std::string IMG_GAME_VEVI2_BG_SLIDE_VEVI2_PNG = "img/game/vevi2/bg_slide_vevi2.png";
const std::string IMG_GAME_VEVI2_BTN_SLIDE_VEVI2_PNG = "img/game/vevi2/btn_slide_vevi2.png";
const std::string IMG_GAME_VEVI2_SLIDEBAR_VEVI2_OFF_PNG = "img/game/vevi2/slidebar_vevi2_off.png";
// The off state stands before the on state in this pair. The two must have the same dimensions if
// one is laid over the other to show progress.
const std::string IMG_GAME_VEVI2_SLIDEBAR_VEVI2_ON_PNG = "img/game/vevi2/slidebar_vevi2_on.png";
// The name mixes cases as icChipBet while the constant is all capitals, so copy the spelling from
// the text and not from the constant.
const std::string IMG_GAME_VEVI2_ICCHIPBET_PNG = "img/game/vevi2/icChipBet.png";
// Only the last number varies. Filled with 3 the path is "img/game/vevi2/vevi3.png"; the 2 in the
// folder name is fixed and takes no argument.
const std::string IMG_GAME_VEVI2_VEVI_D_PNG = "img/game/vevi2/vevi%d.png";
const std::string IMG_GAME_VEVI2_BG_RULE_VEVI_PNG = "img/game/vevi2/bg_rule_vevi.png";
const std::string IMG_GAME_VEVI2_BGR_CHIP_BUTTON_PNG = "img/game/vevi2/bgr_chip_button.png";
// An opaque JPEG like bkg_ingame.jpg, so anything meant to show through it has to be drawn on top.
const std::string IMG_GAME_VEVI2_TABLE_JPG = "img/game/vevi2/table.jpg";
const std::string IMG_GAME_VEVI2_BG_DEALER_PNG = "img/game/vevi2/bg_dealer.png";
// The letter x is part of the name: 2 gives "img/game/vevi2/x2.png". A multiplier for which no
// file exists has to be caught by the caller, since filling the pattern always succeeds.
const std::string IMG_GAME_VEVI2_X_D_PNG = "img/game/vevi2/x%d.png";
const std::string IMG_GAME_VEVI2_BG_RESULT_POS_PNG = "img/game/vevi2/bg_result_pos.png";
const std::string IMG_GAME_VEVI2_BG_TIME_SELECT_PNG = "img/game/vevi2/bg_time_select.png";
const std::string IMG_GAME_VEVI2_BORD_SELECT_PNG = "img/game/vevi2/bord_select.png";
// Box and tick are two files, so a checkbox is shown by drawing tick_bg and adding tick_ic over it
// when ticked.
const std::string IMG_GAME_VEVI2_TICK_BG_PNG = "img/game/vevi2/tick_bg.png";
const std::string IMG_GAME_VEVI2_TICK_IC_PNG = "img/game/vevi2/tick_ic.png";
const std::string IMG_GAME_VEVI2_LOSE_PNG = "img/game/vevi2/lose.png";
// The file is plainly called bg.png, a name also used under show/ and jackpot/. A cache keyed by
// file name without folder would confuse them.
const std::string IMG_GAME_VEVI2_SLIDE_NEW_BG_PNG = "img/game/vevi2/slide_new/bg.png";
// Bottom and top pieces are separate from the middle background, which lets the middle be resized
// without distorting the ends.
const std::string IMG_GAME_VEVI2_SLIDE_NEW_BG_BOT_PNG = "img/game/vevi2/slide_new/bg_bot.png";
const std::string IMG_GAME_VEVI2_SLIDE_NEW_BG_TOP_PNG = "img/game/vevi2/slide_new/bg_top.png";
const std::string IMG_GAME_VEVI2_SLIDE_NEW_LINE_PNG = "img/game/vevi2/slide_new/line.png";
const std::string IMG_GAME_VEVI2_SLIDE_NEW_SLIDE_PNG = "img/game/vevi2/slide_new/slide.png";
const std::string IMG_GAME_VEVI2_SLIDE_NEW_BOX_PNG = "img/game/vevi2/slide_new/box.png";

// Table screens - Pokdeng
const std::string IMG_GAME_POKDENG_RIBBON_PNG = "img/game/pokdeng/ribbon.png";
const std::string IMG_GAME_POKDENG_BONUS_PNG = "img/game/pokdeng/bonus.png";
const std::string IMG_GAME_POKDENG_BG_GUIDE_POK_PNG = "img/game/pokdeng/bg_guide_pok.png";
// The first guide picture has no number and this one has a 1, so a pattern such as
// "bg_guide_pok%d" could not produce both names.
const std::string IMG_GAME_POKDENG_BG_GUIDE_POK1_PNG = "img/game/pokdeng/bg_guide_pok1.png";

// Table screens - Show
const std::string IMG_GAME_SHOW_BG_RAISE_PNG = "img/game/show/bg_raise.png";
const std::string IMG_GAME_SHOW_CB_NOT_PNG = "img/game/show/cb_not.png";
// The not state is listed before the ok state; as with the other two-state pairs, the order of the
// constants says nothing about the order a control expects.
const std::string IMG_GAME_SHOW_CB_OK_PNG = "img/game/show/cb_ok.png";
const std::string IMG_GAME_SHOW_BG_SLIDE_PNG = "img/game/show/bg_slide.png";
// A short name that is unique only through its folder; slide_new/ and jackpot/ hold a bg.png too.
const std::string IMG_GAME_SHOW_BG_PNG = "img/game/show/bg.png";
const std::string IMG_GAME_SHOW_BG_CHIP_PNG = "img/game/show/bg_chip.png";
// The rummy folder also contains a btn_add.png. Only here does it have a btn_sub.png as its
// counterpart.
const std::string IMG_GAME_SHOW_BTN_ADD_PNG = "img/game/show/btn_add.png";
const std::string IMG_GAME_SHOW_BTN_SUB_PNG = "img/game/show/btn_sub.png";
// The jackpot popup has its own ic_chip.png, so replacing this file leaves that popup as it is.
const std::string IMG_GAME_SHOW_IC_CHIP_PNG = "img/game/show/ic_chip.png";
const std::string IMG_GAME_SHOW_NARROW_PNG = "img/game/show/narrow.png";

// Table screens - Bohn
const std::string IMG_GAME_BOHN_BET10_PNG = "img/game/bohn/bet10.png";
// bet10 and bet20 are two fixed names. Another amount has no picture here and would need a further
// constant as well as a file.
const std::string IMG_GAME_BOHN_BET20_PNG = "img/game/bohn/bet20.png";
// The pictures in this folder from here on have capitals inside their names, such as bgBetChip and
// bgScore. Lower-casing a path before loading would lose them on Android.
const std::string IMG_GAME_BOHN_BGBETCHIP_PNG = "img/game/bohn/bgBetChip.png";
const std::string IMG_GAME_BOHN_BGSCORE_PNG = "img/game/bohn/bgScore.png";
const std::string IMG_GAME_BOHN_BGLABELFLY_PNG = "img/game/bohn/bgLabelFly.png";
const std::string IMG_GAME_BOHN_RULEEN_PNG = "img/game/bohn/ruleEn.png";
// The two rule pictures end in En and My. They are separate constants, so the caller decides
// between them; there is no pattern into which a suffix could be filled.
const std::string IMG_GAME_BOHN_RULEMY_PNG = "img/game/bohn/ruleMy.png";

// Table screens - Binh
const std::string IMG_GAME_MAUBINH_CHANGE_STACK_PNG = "img/game/maubinh/change_stack.png";
const std::string IMG_GAME_MAUBINH_BLACK_MASK_PNG = "img/game/maubinh/black_mask.png";
// Lies directly in maubinh/, unlike the status pictures arranging and ready, which are in its
// text/ subfolder.
const std::string IMG_GAME_MAUBINH_BINH_LUNG_PNG = "img/game/maubinh/binh_lung.png";
const std::string IMG_GAME_MAUBINH_START_TIME_PNG = "img/game/maubinh/start_time.png";
const std::string IMG_GAME_MAUBINH_ICON_V_PNG = "img/game/maubinh/icon_v.png";
// icon_v and icon_x form a pair of alternatives; a result mark needs exactly one of them, so both
// should be made in the same size.
const std::string IMG_GAME_MAUBINH_ICON_X_PNG = "img/game/maubinh/icon_x.png";
// The same file name occurs in the slot list without a folder. Here the path is complete and must
// not be joined to a slot folder.
const std::string IMG_GAME_MAUBINH_BG_SCORE_PNG = "img/game/maubinh/bg_score.png";
const std::string IMG_GAME_MAUBINH_CLOCK_PNG = "img/game/maubinh/clock.png";
const std::string IMG_GAME_MAUBINH_BORDER_CARD_PNG = "img/game/maubinh/border_card.png";
const std::string IMG_GAME_MAUBINH_ICON_BOM_PNG = "img/game/maubinh/icon_bom.png";
// The only JPEG in this folder's list, which makes it the opaque bottom layer; the PNG pictures
// can be laid over it.
const std::string IMG_GAME_MAUBINH_BG_BINH_JPG = "img/game/maubinh/bg_binh.jpg";
// The 1 is fixed text. No straight_flush_2 is listed, so the number should not be counted up.
const std::string IMG_GAME_MAUBINH_TEXT_STRAIGHT_FLUSH_1_PNG = "img/game/maubinh/text/straight_flush_1.png";
const std::string IMG_GAME_MAUBINH_TEXT_ARRANGING_PNG = "img/game/maubinh/text/arranging.png";
const std::string IMG_GAME_MAUBINH_TEXT_READY_PNG = "img/game/maubinh/text/ready.png";
// One folder deeper than the other text pictures: special/ must be part of the path.
const std::string IMG_GAME_MAUBINH_TEXT_SPECIAL_GRAND_DRAGON_PNG = "img/game/maubinh/text/special/grand_dragon.png";

// Table screens - Rummy
const std::string IMG_GAME_RUMMY_BTN_GROUP_PNG = "img/game/rummy/btn_group.png";
const std::string IMG_GAME_RUMMY_GROUP_CARD_NOC_PNG = "img/game/rummy/group_card_noc.png";
const std::string IMG_GAME_RUMMY_GROUP_CARD_VIEW_PNG = "img/game/rummy/group_card_view.png";
const std::string IMG_GAME_RUMMY_GROUP_RED_PNG = "img/game/rummy/group_red.png";
// The group marks come in three colours with one file each. A state without a colour of its own
// has to reuse one of these, as there is no neutral group picture besides group_card_view and
// group_card_noc.
const std::string IMG_GAME_RUMMY_GROUP_YELLOW_PNG = "img/game/rummy/group_yellow.png";
const std::string IMG_GAME_RUMMY_GROUP_GREEN_PNG = "img/game/rummy/group_green.png";
// Has the same file name as the add button under show/; the two can be changed independently.
const std::string IMG_GAME_RUMMY_BTN_ADD_PNG = "img/game/rummy/btn_add.png";
const std::string IMG_GAME_RUMMY_BTN_SCORE_BOARD_PNG = "img/game/rummy/btn_score_board.png";
// Written bkg_score here but bg_score in the slot and maubinh names, so the shorter prefix would
// point to a file that is not listed for this folder.
const std::string IMG_GAME_RUMMY_BKG_SCORE_PNG = "img/game/rummy/bkg_score.png";
const std::string IMG_GAME_RUMMY_RULE_RUMMY_PNG = "img/game/rummy/rule_rummy.png";
const std::string IMG_GAME_RUMMY_GAME_REVIEW_WINNER_ICON_PNG = "img/game/rummy/game_review_winner_icon.png";
const std::string IMG_GAME_RUMMY_BG_WAIT_PNG = "img/game/rummy/bg_wait.png";
const std::string IMG_GAME_RUMMY_SP_CARD_EAT_PNG = "img/game/rummy/sp_card_eat.png";
// Eat and lock marks are separate overlays, which allows a card to carry either one or both
// without a combined picture.
const std::string IMG_GAME_RUMMY_SP_CARD_LOCK_PNG = "img/game/rummy/sp_card_lock.png";
// A separate copy from img/game/icon_dealer.png; a change of the general dealer icon has to be
// repeated here to show at rummy tables.
const std::string IMG_GAME_RUMMY_ICON_DEALER_PNG = "img/game/rummy/icon_dealer.png";

// Table screens - Bau Cua
const std::string IMG_GAME_KOPROK_BGRULE_PNG = "img/game/koprok/bgrule.png";
// The pictures of this table are in koprok/ while its sounds are in baucua/, so a search for one
// of the two names finds half of the resources.
const std::string IMG_GAME_KOPROK_WIN4_PNG = "img/game/koprok/win4.png";
const std::string IMG_GAME_KOPROK_WIN1_PNG = "img/game/koprok/win1.png";
const std::string IMG_GAME_KOPROK_WIN2_PNG = "img/game/koprok/win2.png";
// win2b stands between win2 and win3 and breaks the numbering. A pattern with %d would reach win1
// to win4 but never this file.
const std::string IMG_GAME_KOPROK_WIN2B_PNG = "img/game/koprok/win2b.png";
const std::string IMG_GAME_KOPROK_WIN3_PNG = "img/game/koprok/win3.png";
const std::string IMG_GAME_KOPROK_DICE_PNG = "img/game/koprok/dice.png";
// Filled with 3 this is "img/game/koprok/3.png". It has no prefix, so any number gives a plausible
// path; the range has to be checked by the caller.
const std::string IMG_GAME_KOPROK_D_PNG = "img/game/koprok/%d.png";
const std::string IMG_GAME_KOPROK_BKG_GOLD_TABLE_PNG = "img/game/koprok/bkg_gold_table.png";
const std::string IMG_GAME_KOPROK_BTNSHOP_PNG = "img/game/koprok/btnshop.png";
// Not the slot picture of the same name: this path is complete and independent of the game id.
const std::string IMG_GAME_KOPROK_BKG_TABLE_PNG = "img/game/koprok/bkg_table.png";
const std::string IMG_GAME_KOPROK_LIST_GUIDE_PNG = "img/game/koprok/list_guide.png";
const std::string IMG_GAME_KOPROK_HISTORY_DOWNUPORIENTED_PNG = "img/game/koprok/history/downuporiented.png";
// The same number as in IMG_GAME_KOPROK_D_PNG leads to another file here: 3 gives
// "img/game/koprok/history/3.png". Leaving out history/ would load the table picture instead of
// the one for the history.
const std::string IMG_GAME_KOPROK_HISTORY_D_PNG = "img/game/koprok/history/%d.png";

// Login, home screen and table lobby
const std::string IMG_LOGIN_BKG_FORM_PNG = "img/login/bkg_form.png";
// Button and icon for the same service are separate files: btn_fb is the whole button, icon_fb a
// few lines below only the symbol.
const std::string IMG_LOGIN_BTN_FB_PNG = "img/login/btn_fb.png";
const std::string IMG_LOGIN_BTN_LOGIN_PNG = "img/login/btn_login.png";
const std::string IMG_LOGIN_ICON_EXTRA_BONUS_PNG = "img/login/icon_extra_bonus.png";
const std::string IMG_LOGIN_ICON_FB_PNG = "img/login/icon_fb.png";
const std::string IMG_LOGIN_MODEL_PNG = "img/login/model.png";
const std::string IMG_LOGIN_BTN_LANG_EN_PNG = "img/login/btn_lang_en.png";
// One picture for each language button. The endings en and mym are fixed texts, and they are not
// the ones used in the config table names, so one cannot be derived from the other.
const std::string IMG_LOGIN_BTN_LANG_MYM_PNG = "img/login/btn_lang_mym.png";
const std::string IMG_GAMELISTNEW_BTN_EVENT_PNG = "img/gamelistnew/btn_event.png";
// The buttons of the home screen are named one by one. Adding a button takes a constant here, its
// address in the catalogue and the picture file.
const std::string IMG_GAMELISTNEW_BTN_GIFTCODE_PNG = "img/gamelistnew/btn_giftcode.png";
const std::string IMG_GAMELISTNEW_BTN_CLOCK_PNG = "img/gamelistnew/btn_clock.png";
const std::string IMG_GAMELISTNEW_BTN_SHARECODE_PNG = "img/gamelistnew/btn_sharecode.png";
const std::string IMG_GAMELISTNEW_BTN_MISSION_PNG = "img/gamelistnew/btn_mission.png";
const std::string IMG_GAMELISTNEW_BTN_DT_PNG = "img/gamelistnew/btn_dt.png";
const std::string IMG_GAMELISTNEW_BTN_SHOP_PNG = "img/gamelistnew/btn_shop.png";
const std::string IMG_GAMELISTNEW_BTN_KET_PNG = "img/gamelistnew/btn_ket.png";
// The lobby has its own btn_topgame.png, so the same button may look different on the two screens
// and has to be replaced in both places.
const std::string IMG_GAMELISTNEW_BTN_TOPGAME_PNG = "img/gamelistnew/btn_topgame.png";
const std::string IMG_GAMELISTNEW_BTN_FRIEND_PNG = "img/gamelistnew/btn_friend.png";
const std::string IMG_GAMELISTNEW_BTN_FREECHIP_PNG = "img/gamelistnew/btn_freechip.png";
const std::string IMG_GAMELISTNEW_BTN_MAIL_PNG = "img/gamelistnew/btn_mail.png";
const std::string IMG_GAMELISTNEW_BTN_SETTING_PNG = "img/gamelistnew/btn_setting.png";
const std::string IMG_GAMELISTNEW_BTN_CHAT_PNG = "img/gamelistnew/btn_chat.png";
const std::string IMG_GAMELISTNEW_BTN_MESSENGER_PNG = "img/gamelistnew/btn_messenger.png";
// A complete picture for use when a player has none of their own; because it is the fallback, it
// has to be present in the package itself and not depend on a download.
const std::string IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG = "img/gamelistnew/default_avatar.png";
const std::string IMG_GAMELISTNEW_ICO_NOTIFY02_PNG = "img/gamelistnew/ico_notify02.png";
// A second version of the chat button with its mark already included. Showing the notice means
// exchanging the picture, whereas ico_notify02.png is a mark of its own to be laid over a button.
const std::string IMG_GAMELISTNEW_BTN_CHAT_NOTIFY_PNG = "img/gamelistnew/btn_chat_notify.png";
const std::string IMG_GAMELISTNEW_IC_RANK_NEW_PNG = "img/gamelistnew/ic_rank_new.png";
const std::string IMG_GAMELISTNEW_BTN_VIP_BUDGET_PNG = "img/gamelistnew/btn_vip_budget.png";
// The football popup also has a bg_info.png; the folder decides which one is loaded.
const std::string IMG_GAMELISTNEW_BG_INFO_PNG = "img/gamelistnew/bg_info.png";
const std::string IMG_GAMELISTNEW_BG_VIP_PNG = "img/gamelistnew/bg_vip.png";
const std::string IMG_GAMELISTNEW_BKG_TOP_PNG = "img/gamelistnew/bkg_top.png";
const std::string IMG_GAMELISTNEW_ICON_VIP_PNG = "img/gamelistnew/icon_vip.png";
const std::string IMG_GAMELISTNEW_ICON_LEVEL_PNG = "img/gamelistnew/icon_level.png";
const std::string IMG_GAMELISTNEW_ICON_CHIP_PNG = "img/gamelistnew/icon_chip.png";
const std::string IMG_GAMELISTNEW_ICON_SAFE_PNG = "img/gamelistnew/icon_safe.png";
// Opaque JPEG for the lowest layer of the home screen, with the PNG bars and buttons drawn over
// it.
const std::string IMG_GAMELISTNEW_BKG_DEFAULT_JPG = "img/gamelistnew/bkg_default.jpg";

// Login, home screen and table lobby - Game logos by game id
const std::string IMG_LOGO_D_PNG = "img/logo/%d.png";
// Here the text comes first and the number second, the other way round from the card patterns: "x"
// and 5 give "img/logo/text/x_5.png". The picture logo for the same game is "img/logo/5.png".
const std::string IMG_LOGO_TEXT_S_D_PNG = "img/logo/text/%s_%d.png";

// Login, home screen and table lobby
const std::string IMG_LOBBYNEW_BTN_TOPGAME_PNG = "img/lobbynew/btn_topgame.png";
// Not shared with the gift popup, which has its own btn_search.png.
const std::string IMG_LOBBYNEW_BTN_SEARCH_PNG = "img/lobbynew/btn_search.png";
// The folder is the only context: 5 gives "img/lobbynew/5.png". The logo pattern yields
// "img/logo/5.png" for the same number, so a wrong constant may still find an existing file.
const std::string IMG_LOBBYNEW_D_PNG = "img/lobbynew/%d.png";
const std::string IMG_LOBBYNEW_TEXT_BEST_ENG_PNG = "img/lobbynew/text_best_eng.png";
// The popup set has an arrow of the same name under img/popups/base/. Use this one in the lobby so
// that both can be redrawn separately.
const std::string IMG_LOBBYNEW_ICON_BACK_PNG = "img/lobbynew/icon_back.png";
const std::string IMG_LOBBYNEW_BKG_LOBBY_PNG = "img/lobbynew/bkg_lobby.png";
const std::string IMG_LOBBYNEW_BKG_BLUE_PNG = "img/lobbynew/bkg_blue.png";
const std::string IMG_LOBBYNEW_TITLE_GAME_PNG = "img/lobbynew/title_game.png";
const std::string IMG_LOBBYNEW_TITLE_ROOM_PNG = "img/lobbynew/title_room.png";
const std::string IMG_LOBBYNEW_BG_AG_PNG = "img/lobbynew/bg_ag.png";
const std::string IMG_LOBBYNEW_BG_BTNROOM_PNG = "img/lobbynew/bg_btnroom.png";
// The room button and its background bg_btnroom.png are two layers; the underscore is placed
// differently in the two names.
const std::string IMG_LOBBYNEW_BTN_ROOM_PNG = "img/lobbynew/btn_room.png";
const std::string IMG_LOBBYNEW_EDB_IDROOM_PNG = "img/lobbynew/edb_idroom.png";

// Popups
const std::string IMG_POPUPS_CHAT_BTN_SEND_MESSAGE_PNG = "img/popups/chat/btn_send_message.png";
const std::string IMG_POPUPS_CREATETABLE_BKG_BAR_PNG = "img/popups/createtable/bkg_bar.png";
// Like the other parts of the create-table slider, this is a separate picture: bar, ball and
// warning bar are placed by code, so changing one file's size can shift the arrangement.
const std::string IMG_POPUPS_CREATETABLE_BKG_MONEY_CREATE_TABLE_PNG = "img/popups/createtable/bkg_money_create_table.png";
const std::string IMG_POPUPS_CREATETABLE_BKG_SLID_BALL_PNG = "img/popups/createtable/bkg_slid_ball.png";
const std::string IMG_POPUPS_CREATETABLE_BKG_WARNING_BAR_PNG = "img/popups/createtable/bkg_warning_bar.png";
const std::string IMG_POPUPS_CREATETABLE_BTN_CIRCLE_PNG = "img/popups/createtable/btn_circle.png";
const std::string IMG_POPUPS_DAILYBONUS_BORDER_ACTIVE_PNG = "img/popups/dailybonus/border_active.png";
// The number follows an underscore: 4 gives "img/popups/dailybonus/icon_money_4.png". A day beyond
// the available pictures must be limited before the pattern is filled.
const std::string IMG_POPUPS_DAILYBONUS_ICON_MONEY_D_PNG = "img/popups/dailybonus/icon_money_%d.png";
const std::string IMG_POPUPS_DT_HISOTY_PNG = "img/popups/dt/hisoty.png";
const std::string IMG_POPUPS_DT_ITEM_PNG = "img/popups/dt/item.png";
// Both cash-out backgrounds in this folder use capitals inside the name, while item.png beside
// them does not. Keep the exact spelling for case-sensitive file systems.
const std::string IMG_POPUPS_DT_BGITEMCASHOUT_PNG = "img/popups/dt/bgItemCashout.png";
const std::string IMG_POPUPS_DT_BGSTTCASHOUT_PNG = "img/popups/dt/bgSttCashout.png";
// A JPEG called bg, where other popups have a bg.png. The extension is part of the path, so
// converting the picture means changing this line too.
const std::string IMG_POPUPS_FOOTBALL_BG_JPG = "img/popups/football/bg.jpg";
const std::string IMG_POPUPS_FOOTBALL_TAB_SELECT_PNG = "img/popups/football/tab_select.png";
// Selected and unselected are whole tab pictures. When the selection moves, the tab left behind
// has to be set back to this one.
const std::string IMG_POPUPS_FOOTBALL_TAB_UNSELECT_PNG = "img/popups/football/tab_unselect.png";
const std::string IMG_POPUPS_FOOTBALL_BG_MATCH_PNG = "img/popups/football/bg_match.png";
const std::string IMG_POPUPS_FOOTBALL_GRAY_CIRC_PNG = "img/popups/football/gray_circ.png";
// The circles differ in colour only by file. There are three, gray, red and blue, so another
// colour needs another picture and constant.
const std::string IMG_POPUPS_FOOTBALL_RED_CIRC_PNG = "img/popups/football/red_circ.png";
const std::string IMG_POPUPS_FOOTBALL_BLUE_CIRC_PNG = "img/popups/football/blue_circ.png";
const std::string IMG_POPUPS_FOOTBALL_BG_INFOMATCH_PNG = "img/popups/football/bg_infomatch.png";
const std::string IMG_POPUPS_FOOTBALL_BG_INFO_PNG = "img/popups/football/bg_info.png";
const std::string IMG_POPUPS_FOOTBALL_BG_STATE_PNG = "img/popups/football/bg_state.png";
const std::string IMG_POPUPS_FOOTBALL_BG_SELECT_PNG = "img/popups/football/bg_select.png";
const std::string IMG_POPUPS_FOOTBALL_BG_MONEYBET_PNG = "img/popups/football/bg_moneybet.png";
// Numbers in these tab names are fixed text. The centre tabs go up to 2 and the left tabs up to 3,
// so one loop limit does not fit both.
const std::string IMG_POPUPS_FOOTBALL_TAB_CENTER1_PNG = "img/popups/football/tab_center1.png";
const std::string IMG_POPUPS_FOOTBALL_TAB_CENTER2_PNG = "img/popups/football/tab_center2.png";
const std::string IMG_POPUPS_FOOTBALL_TAB_LEFT1_PNG = "img/popups/football/tab_left1.png";
const std::string IMG_POPUPS_FOOTBALL_TAB_LEFT2_PNG = "img/popups/football/tab_left2.png";
const std::string IMG_POPUPS_FOOTBALL_TAB_LEFT3_PNG = "img/popups/football/tab_left3.png";
const std::string IMG_POPUPS_FOOTBALL_BLUE_BORDER_PNG = "img/popups/football/blue_border.png";
// 2 gives "img/popups/freechip/2.png". The freechip skeleton is a separate resource under
// animation/ and does not take this number.
const std::string IMG_POPUPS_FREECHIP_D_PNG = "img/popups/freechip/%d.png";
const std::string IMG_POPUPS_FRIEND_BKG_CHAT_BUBBLE_PNG = "img/popups/friend/bkg_chat_bubble.png";
const std::string IMG_POPUPS_FRIEND_BTN_CHOOSE_DELETE_PNG = "img/popups/friend/btn_choose_delete.png";
// The rank popup has a button picture of the same name, and there it also has an added state; this
// folder lists no such second picture.
const std::string IMG_POPUPS_FRIEND_BTN_ADD_FRIEND_PNG = "img/popups/friend/btn_add_friend.png";
const std::string IMG_POPUPS_INVITE_BKG_TITLE_CODE_PNG = "img/popups/invite/bkg_title_code.png";
const std::string IMG_POPUPS_INVITE_ICON_MESSAGE_PNG = "img/popups/invite/icon_message.png";
// Gives a full path: 3 becomes "img/popups/jackpot/card_3.png". FRAME_CARD_D_PNG turns the same
// number into the bare frame name "card_3.png", which a file loader would not find.
const std::string IMG_POPUPS_JACKPOT_CARD_D_PNG = "img/popups/jackpot/card_%d.png";
// Third of the files called bg.png in this list, after those in slide_new/ and show/.
const std::string IMG_POPUPS_JACKPOT_BG_PNG = "img/popups/jackpot/bg.png";
const std::string IMG_POPUPS_JACKPOT_ROW_BLUE_PNG = "img/popups/jackpot/row_blue.png";
const std::string IMG_POPUPS_JACKPOT_BTN_CHIP_PNG = "img/popups/jackpot/btn_chip.png";
const std::string IMG_POPUPS_JACKPOT_IC_CHIP_PNG = "img/popups/jackpot/ic_chip.png";
const std::string IMG_POPUPS_JACKPOT_HELP_BOARD_PNG = "img/popups/jackpot/help_board.png";
const std::string IMG_POPUPS_LEVEL_ICON_LEVEL_1_PNG = "img/popups/level/icon_level_1.png";
// The two level icons are separate constants and not a numbered pattern, so they do not stand for
// an open-ended row of levels.
const std::string IMG_POPUPS_LEVEL_ICON_LEVEL_2_PNG = "img/popups/level/icon_level_2.png";
const std::string IMG_POPUPS_LEVEL_LEVEL_EXP_PNG = "img/popups/level/level_exp.png";
const std::string IMG_POPUPS_LEVEL_1A_PNG = "img/popups/level/1a.png";
const std::string IMG_POPUPS_LEVEL_1B_PNG = "img/popups/level/1b.png";
const std::string IMG_POPUPS_LEVEL_2A_PNG = "img/popups/level/2a.png";
// Numbers 1 and 2 have an a and a b picture, while 3 has only an a. Building names from number and
// letter would ask for "3b.png", which is not listed.
const std::string IMG_POPUPS_LEVEL_2B_PNG = "img/popups/level/2b.png";
const std::string IMG_POPUPS_LEVEL_3A_PNG = "img/popups/level/3a.png";
const std::string IMG_POPUPS_LEVEL_BONUS1_PNG = "img/popups/level/bonus1.png";
// bonus1 and bonus2 are the only two bonus pictures here, and lock.png is the separate picture
// without a number.
const std::string IMG_POPUPS_LEVEL_BONUS2_PNG = "img/popups/level/bonus2.png";
const std::string IMG_POPUPS_LEVEL_LOCK_PNG = "img/popups/level/lock.png";
const std::string IMG_POPUPS_MAIL_BTN_DELETE_ALL_PNG = "img/popups/mail/btn_delete_all.png";
const std::string IMG_POPUPS_MAIL_BTN_WRITE_MAIL_PNG = "img/popups/mail/btn_write_mail.png";
const std::string IMG_POPUPS_MISSION_BKG_ADS_CHAT_FACEBOOK_PNG = "img/popups/mission/bkg_ads_chat_facebook.png";
// Three pictures in this folder end in share_photo: one with ads, one with info and one with
// neither. Take care which prefix a screen needs, as each of them is a valid path.
const std::string IMG_POPUPS_MISSION_BKG_ADS_SHARE_PHOTO_PNG = "img/popups/mission/bkg_ads_share_photo.png";
const std::string IMG_POPUPS_MISSION_BKG_CONTACT_ADMIN_PNG = "img/popups/mission/bkg_contact_admin.png";
const std::string IMG_POPUPS_MISSION_BKG_INFO_CONTACT_ADMIN_PNG = "img/popups/mission/bkg_info_contact_admin.png";
// The info pictures exist for contact_admin, share_code and share_photo, each beside a plain one.
// Verifying an account has only the plain picture, so a rule that always adds info_ would fail
// there.
const std::string IMG_POPUPS_MISSION_BKG_INFO_SHARE_CODE_PNG = "img/popups/mission/bkg_info_share_code.png";
const std::string IMG_POPUPS_MISSION_BKG_INFO_SHARE_PHOTO_PNG = "img/popups/mission/bkg_info_share_photo.png";
const std::string IMG_POPUPS_MISSION_BKG_SHARE_CODE_PNG = "img/popups/mission/bkg_share_code.png";
const std::string IMG_POPUPS_MISSION_BKG_SHARE_PHOTO_PNG = "img/popups/mission/bkg_share_photo.png";
const std::string IMG_POPUPS_MISSION_BKG_TOP_PNG = "img/popups/mission/bkg_top.png";
const std::string IMG_POPUPS_MISSION_BKG_VERIFY_ACC_PNG = "img/popups/mission/bkg_verify_acc.png";
const std::string IMG_POPUPS_MISSION_ICON_FACEBOOK_PNG = "img/popups/mission/icon_facebook.png";
// A photo-like JPEG among PNG pictures; it cannot have transparent corners, so a rounded look
// needs a mask or frame.
const std::string IMG_POPUPS_MISSION_MYGAME_JPG = "img/popups/mission/mygame.jpg";
const std::string IMG_POPUPS_PROFILE_BGR_INFO_ID_PNG = "img/popups/profile/bgr_info_id.png";
const std::string IMG_POPUPS_PROFILE_ICO_HELP_PNG = "img/popups/profile/ico_help.png";
const std::string IMG_POPUPS_PROFILE_BGR_INFO_VIPPOINT_PNG = "img/popups/profile/bgr_info_vippoint.png";
// Profile icons are spelled ico_ except for ic_pass.png. The prefix therefore cannot be added by
// code for the whole folder.
const std::string IMG_POPUPS_PROFILE_ICO_EDIT_PNG = "img/popups/profile/ico_edit.png";
const std::string IMG_POPUPS_PROFILE_ICO_ADD_PNG = "img/popups/profile/ico_add.png";
const std::string IMG_POPUPS_PROFILE_IC_PASS_PNG = "img/popups/profile/ic_pass.png";
const std::string IMG_POPUPS_PROFILE_PROGRESS_PNG = "img/popups/profile/progress.png";
const std::string IMG_POPUPS_RANK_BTN_ADD_FRIEND_PNG = "img/popups/rank/btn_add_friend.png";
// The state after adding a friend is a picture of its own, so the button has to be switched from
// btn_add_friend to this one once the request is made.
const std::string IMG_POPUPS_RANK_BTN_ADDED_PNG = "img/popups/rank/btn_added.png";
const std::string IMG_POPUPS_RANK_BTN_VIEW_MORE_PNG = "img/popups/rank/btn_view_more.png";
// No underscore stands before the number: 1 gives "img/popups/rank/ico_top1.png". Places without a
// picture of their own have to be shown in another way.
const std::string IMG_POPUPS_RANK_ICO_TOP_D_PNG = "img/popups/rank/ico_top%d.png";
const std::string IMG_POPUPS_SEND_GIFT_BOX_TEXT_PNG = "img/popups/send_gift/box_text.png";
const std::string IMG_POPUPS_SEND_GIFT_BTN_SEARCH_PNG = "img/popups/send_gift/btn_search.png";
const std::string IMG_POPUPS_SETTING_BTN_CHECKBOX_OFF_PNG = "img/popups/setting/btn_checkbox_off.png";
// Off comes before on in this list. Both states are full pictures, so a checkbox shows one or the
// other and not one above the other.
const std::string IMG_POPUPS_SETTING_BTN_CHECKBOX_ON_PNG = "img/popups/setting/btn_checkbox_on.png";
const std::string IMG_POPUPS_SETTING_ICON_ARROW_PNG = "img/popups/setting/icon_arrow.png";
const std::string IMG_POPUPS_SETTING_ICON_CHANGE_LANGUAGE_PNG = "img/popups/setting/icon_change_language.png";
// Separate from the login screen's icon_fb.png and from icon_facebook.png in the mission popup;
// the same symbol has to be updated in each place.
const std::string IMG_POPUPS_SETTING_ICON_FB_PNG = "img/popups/setting/icon_fb.png";
const std::string IMG_POPUPS_SETTING_ICON_FEEDBACK_PNG = "img/popups/setting/icon_feedback.png";
const std::string IMG_POPUPS_SETTING_ICON_GROUP_PNG = "img/popups/setting/icon_group.png";
const std::string IMG_POPUPS_SETTING_ICON_MUSIC_PNG = "img/popups/setting/icon_music.png";
// Music and sound have separate icons, matching two switches that can be set independently.
const std::string IMG_POPUPS_SETTING_ICON_SOUND_PNG = "img/popups/setting/icon_sound.png";
const std::string IMG_POPUPS_SETTING_LINE_BLUE_BGR_PNG = "img/popups/setting/line_blue_bgr.png";
const std::string IMG_POPUPS_SHOP_ICON_ITEM_SHOP_PNG = "img/popups/shop/icon_item_shop.png";
const std::string IMG_POPUPS_SHOP_ICON_BIGCHIP_PNG = "img/popups/shop/icon_bigchip.png";
const std::string IMG_POPUPS_SHOP_TAB_ACTIVE_PNG = "img/popups/shop/tab_active.png";
// Here the active tab is listed first and the normal one second, the opposite of the checkbox pair
// above.
const std::string IMG_POPUPS_SHOP_TAB_NORMAL_PNG = "img/popups/shop/tab_normal.png";
const std::string IMG_POPUPS_SHOP_BKG_ITEM_PNG = "img/popups/shop/bkg_item.png";
// Written btnclose without an underscore, whereas the common popup picture is btn_close.png. The
// shop therefore keeps its own close button when the common one changes.
const std::string IMG_POPUPS_SHOP_BTNCLOSE_PNG = "img/popups/shop/btnclose.png";
const std::string IMG_POPUPS_SHOP_BG_LOGO_PNG = "img/popups/shop/bg_logo.png";
const std::string IMG_POPUPS_SHOP_BTN_CALL_PNG = "img/popups/shop/btn_call.png";
const std::string IMG_POPUPS_SHOP_BTN_MESS_PNG = "img/popups/shop/btn_mess.png";

// Gives access to every constant above in the order of definition, for code that has to go through
// all of them. The entries include store keys, bare names, folders and unfilled patterns, so a
// check that simply opens each text as a file would fail on many of them. One path appears twice,
// because the default font repeats another constant's text.
const std::vector<const std::string*>& catalogue() {
    // Built once, on the first call, and kept until the process ends. It holds pointers, not
    // copies, which stay valid because the constants live as long as the process; calling this
    // from another file's static initialiser could expose strings that are not built yet.
    static const std::vector<const std::string*> all = {
        &KEY_LANGUAGE_EN,
        &KEY_CLICKED_PLAY_NOW,
        &KEY_USER_PLAY_NOW_RODUDOR,
        &KEY_PASS_PLAY_NOW_RODUDOR,
        &KEY_REG_LOGIN_PLAY_NOW_RODUDOR,
        &CONFIG_TEXT_EN_JSON,
        &CONFIG_TEXT_RODUDOR_JSON,
        &FONTS_ZAWGYI_ONE_TTF,
        &FONT_DEFAULT_TTF,
        &FONTS_DIGITAL_TTF,
        &FONTS_NEGATIVE_FONT_FNT,
        &FONTS_POSITIVE_FONT_FNT,
        &FONTS_FONTBITMAP_FONT_FNT,
        &FONTS_FONT_CHEST_FONT_CHEST_FNT,
        &FONTS_FONT_MONEY_SLOT_MONEY_FNT,
        &FONTS_RUMMY_FONT_NOC_RUMMY_FONT_FNT,
        &FONTS_RUMMY_SO_CONG_FONT_FNT,
        &FONTS_RUMMY_SO_TRU_FONT_FNT,
        &ANIMATION_LOAD_IC_PLIST,
        &ANIMATION_NETWORK_NETWORK_PLIST,
        &IMG_CARD_SPRITES_PLIST,
        &PARTICLES_TEST1_PLIST,
        &FRAME_CARD_BG_PNG,
        &FRAME_CARD_BACK_RED1_PNG,
        &FRAME_CARD_JOKER_PNG,
        &FRAME_CARD_JOKER_TEXT_PNG,
        &FRAME_CARD_D_PNG,
        &FRAME_CARD_S_PNG,
        &FRAME_CARD_S_SMALL_PNG,
        &FRAME_CARD_D_S_PNG,
        &IMG_GAME_SLOT_D_DIR,
        &ANIMATION_SLOT_ICON_D_DIR,
        &SLOT_BG_BLACK_JPG,
        &SLOT_BKG_SLOT_JPG,
        &SLOT_HEADER_PNG,
        &SLOT_BTN_BUY_PNG,
        &SLOT_BTN_MENU_PNG,
        &SLOT_BTN_HELP_PNG,
        &SLOT_BOX_INFO_PNG,
        &SLOT_ICO_COIN_PNG,
        &SLOT_FOOTER_PNG,
        &SLOT_SHADOW_PNG,
        &SLOT_BOX_BET_PNG,
        &SLOT_BG_RESULT_PNG,
        &SLOT_BTN_TRU_PNG,
        &SLOT_BTN_CONG_PNG,
        &SLOT_BTN_MAX_BET_PNG,
        &SLOT_BTN_SPIN_PNG,
        &SLOT_BTN_STOP_PNG,
        &SLOT_BKG_TABLE_PNG,
        &SLOT_BG_SCORE_PNG,
        &SLOT_BTN_FREESPIN_PNG,
        &SLOT_BKG_POPUP_RULE_PNG,
        &SLOT_BTNLEFT_PNG,
        &SLOT_CLOSE_PNG,
        &SLOT_PRESS_SPIN_PNG,
        &SLOT_TILTE_RULE_PNG,
        &SLOT_BKG_TABLE_BLACK_PNG,
        &SLOT_BGICON_PNG,
        &SLOT_RULE_D_PNG,
        &SLOT_D_PNG,
        &SLOT_D_SKELETON_JSON,
        &SLOT_D_SKELETON_ATLAS,
        &ANIMATION_DAILY_ANIM_LOGIN_JSON,
        &ANIMATION_DAILY_ANIM_LOGIN_ATLAS,
        &ANIMATION_DEALER_SKELETON_JSON,
        &ANIMATION_DEALER_SKELETON_ATLAS,
        &ANIMATION_DRAW_DRAW_JSON,
        &ANIMATION_DRAW_DRAW_ATLAS,
        &ANIMATION_THANG_WIN_JSON,
        &ANIMATION_THANG_WIN_ATLAS,
        &ANIMATION_THUA_LOSE_JSON,
        &ANIMATION_THUA_LOSE_ATLAS,
        &ANIMATION_EMOTICON_D_SKELETON_JSON,
        &ANIMATION_EMOTICON_D_SKELETON_ATLAS,
        &ANIMATION_NEMNHAU_S_JSON,
        &ANIMATION_NEMNHAU_S_ATLAS,
        &ANIMATION_FREECHIP_FREECHIP_JSON,
        &ANIMATION_FREECHIP_FREECHIP_ATLAS,
        &ANIMATION_SLOTPOKER_SPIN_JSON,
        &ANIMATION_SLOTPOKER_SPIN_ATLAS,
        &ANIMATION_RUMMY_WIN_INDIA_SKELETON_JSON,
        &ANIMATION_RUMMY_WIN_INDIA_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_3LA_FLASH_SKELETON_JSON,
        &ANIMATION_MAUBINH_3LA_FLASH_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_5LA_FLASH_SKELETON_JSON,
        &ANIMATION_MAUBINH_5LA_FLASH_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_BOM_BOMB_JSON,
        &ANIMATION_MAUBINH_BOM_BOMB_ATLAS,
        &ANIMATION_MAUBINH_DECLARE_SKELETON_JSON,
        &ANIMATION_MAUBINH_DECLARE_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_JACKPOT_SKELETON_JSON,
        &ANIMATION_MAUBINH_JACKPOT_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_SAP_CA_LANG_SKELETON_JSON,
        &ANIMATION_MAUBINH_SAP_CA_LANG_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_SOBAI_SKELETON_JSON,
        &ANIMATION_MAUBINH_SOBAI_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_SPECIAL_SKELETON_JSON,
        &ANIMATION_MAUBINH_SPECIAL_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_START_GAME_BATDAU_JSON,
        &ANIMATION_MAUBINH_START_GAME_BATDAU_ATLAS,
        &ANIMATION_MAUBINH_WIN_SKELETON_JSON,
        &ANIMATION_MAUBINH_WIN_SKELETON_ATLAS,
        &ANIMATION_MAUBINH_XETANK_TANK_JSON,
        &ANIMATION_MAUBINH_XETANK_TANK_ATLAS,
        &ANIMATION_VELMAROSTI_DEALER_DEALER_VEVI_JSON,
        &ANIMATION_VELMAROSTI_DEALER_DEALER_VEVI_ATLAS,
        &ANIMATION_VELMAROSTI_DEALER_SKELETON_JSON,
        &ANIMATION_VELMAROSTI_DEALER_SKELETON_ATLAS,
        &ANIMATION_VELMAROSTI_DEALERWIN_BANKERWIN_JSON,
        &ANIMATION_VELMAROSTI_DEALERWIN_BANKERWIN_ATLAS,
        &ANIMATION_VELMAROSTI_HAND_HAND_JSON,
        &ANIMATION_VELMAROSTI_HAND_HAND_ATLAS,
        &ANIMATION_VELMAROSTI_LIGHT_SKELETON_JSON,
        &ANIMATION_VELMAROSTI_LIGHT_SKELETON_ATLAS,
        &ANIMATION_VELMAROSTI_NOTICE_SKELETON_JSON,
        &ANIMATION_VELMAROSTI_NOTICE_SKELETON_ATLAS,
        &ANIMATION_VELMAROSTI_READY_BET_SLAP_JSON,
        &ANIMATION_VELMAROSTI_READY_BET_SLAP_ATLAS,
        &ANIMATION_VELMAROSTI_READY_CARD_SLAP_JSON,
        &ANIMATION_VELMAROSTI_READY_CARD_SLAP_ATLAS,
        &ANIMATION_VELMAROSTI_START_SKELETON_JSON,
        &ANIMATION_VELMAROSTI_START_SKELETON_ATLAS,
        &ANIMATION_SLOT_5OFAKIND_SKELETON_JSON,
        &ANIMATION_SLOT_5OFAKIND_SKELETON_ATLAS,
        &ANIMATION_SLOT_ANIM_ROUND_SKELETON_JSON,
        &ANIMATION_SLOT_ANIM_ROUND_SKELETON_ATLAS,
        &ANIMATION_SLOT_BG_SKELETON_JSON,
        &ANIMATION_SLOT_BG_SKELETON_ATLAS,
        &ANIMATION_SLOT_BIGWIN_SKELETON_JSON,
        &ANIMATION_SLOT_BIGWIN_SKELETON_ATLAS,
        &ANIMATION_SLOT_BTNSPIN_SKELETON_JSON,
        &ANIMATION_SLOT_BTNSPIN_SKELETON_ATLAS,
        &ANIMATION_SLOT_BUY_SKELETON_JSON,
        &ANIMATION_SLOT_BUY_SKELETON_ATLAS,
        &ANIMATION_SLOT_CHIPBAY_SKELETON_JSON,
        &ANIMATION_SLOT_CHIPBAY_SKELETON_ATLAS,
        &ANIMATION_SLOT_FREENUM_SKELETON_JSON,
        &ANIMATION_SLOT_FREENUM_SKELETON_ATLAS,
        &ANIMATION_SLOT_FREESPIN_SKELETON_JSON,
        &ANIMATION_SLOT_FREESPIN_SKELETON_ATLAS,
        &ANIMATION_SLOT_FREESPIN_BORDER_SKELETON_JSON,
        &ANIMATION_SLOT_FREESPIN_BORDER_SKELETON_ATLAS,
        &ANIMATION_SLOT_HEADER_SKELETON_JSON,
        &ANIMATION_SLOT_HEADER_SKELETON_ATLAS,
        &ANIMATION_SLOT_SNOW_SKELETON_JSON,
        &ANIMATION_SLOT_SNOW_SKELETON_ATLAS,
        &ANIMATION_SLOT_WIN_NEW_SKELETON_JSON,
        &ANIMATION_SLOT_WIN_NEW_SKELETON_ATLAS,
        &IMG_GAME_BOHN_CONNECT_CONNECT_JSON,
        &IMG_GAME_BOHN_CONNECT_CONNECT_ATLAS,
        &IMG_GAME_SHOW_BTN_CONFIRM_BUTTON_CONFIRM_JSON,
        &IMG_GAME_SHOW_BTN_CONFIRM_BUTTON_CONFIRM_ATLAS,
        &IMG_GAME_SHOW_READY_SLAP_JSON,
        &IMG_GAME_SHOW_READY_SLAP_ATLAS,
        &IMG_LOBBYNEW_PLAYNOW_SKELETON_JSON,
        &IMG_LOBBYNEW_PLAYNOW_SKELETON_ATLAS,
        &SOUNDS_BOLUOT_MP3,
        &SOUNDS_CLICK_MP3,
        &SOUNDS_KNOCK_MP3,
        &SOUNDS_REMOVE_MP3,
        &SOUNDS_TIP_MP3,
        &SOUNDS_CARD_FLIP_1_MP3,
        &SOUNDS_ALLIN_MP3,
        &SOUNDS_WIN_MP3,
        &SOUNDS_BET_MP3,
        &SOUNDS_LOSE_MP3,
        &SOUNDS_NEMXU_MP3,
        &SOUNDS_CHIABAI_MP3,
        &SOUNDS_CLOSE_POPUP_MP3,
        &SOUNDS_CASBG_AUDIO_MP3,
        &SOUNDS_TABLE_MUSIC_MP3,
        &SOUNDS_ACTION_BOM_MP3,
        &SOUNDS_ACTION_KISS_MP3,
        &SOUNDS_ACTION_WATER_MP3,
        &SOUNDS_ACTION_BEER_MP3,
        &SOUNDS_ACTION_ROSE_MP3,
        &SOUNDS_BAUCUA_AUDIO_DICESHAKE_01_MP3,
        &SOUNDS_BAUCUA_AUDIO_DICEOPEN_01_MP3,
        &SOUNDS_BAUCUA_CLOCKTICK_MP3,
        &SOUNDS_BAUCUA_CLOCKHURRY_MP3,
        &SOUNDS_RUMMY_FINISHED_MP3,
        &SOUNDS_VELMAROSTI_START_GAME_MP3,
        &SOUNDS_VELMAROSTI_COMPARE_LOSE_MP3,
        &SOUNDS_VELMAROSTI_COMPARE_WIN_MP3,
        &SOUNDS_VELMAROSTI_WIN_BANKER_MP3,
        &SOUNDS_VELMAROSTI_ALERT_MP3,
        &SOUNDS_VEVI2_DEMNGUOC_MP3,
        &SOUNDS_VEVI2_CHIPS_WINNER_MP3,
        &SOUNDS_SLOT_SND_MAX_BET_MP3,
        &SOUNDS_SLOT_SND_BTN_SPIN_MP3,
        &SOUNDS_SLOT_SND_WILD_SCATTER_MP3,
        &SOUNDS_SLOT_SND_MEGA_WIN_MP3,
        &SOUNDS_SLOT_SND_BIG_WIN_MP3,
        &SOUNDS_SLOT_SND_SHOW_LINE_MP3,
        &SOUNDS_SLOT_CHIP_BAY_MP3,
        &SOUNDS_SLOT_5OF_KIND_MP3,
        &SOUNDS_SLOT_SND_FREE_SPIN_MP3,
        &SOUNDS_SLOT_BKG_MUSIC_9008_MP3,
        &IMG_BKG_BLACK_PNG,
        &IMG_COMMON_BG_NOTI_PNG,
        &IMG_COMMON_IC_SPEAK_PNG,
        &IMG_COMMON_IC1_PNG,
        &IMG_COMMON_IC2_PNG,
        &IMG_COMMON_BORDER_AVA_PNG,
        &IMG_POPUPS_BASE_BKG_COMPARE_PNG,
        &IMG_POPUPS_BASE_BKG_LEFT_PNG,
        &IMG_POPUPS_BASE_BKG_LISTVIEW_PNG,
        &IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG,
        &IMG_POPUPS_BASE_BKG_POPUP_PNG,
        &IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG,
        &IMG_POPUPS_BASE_BTN_BLUE_DARK_PNG,
        &IMG_POPUPS_BASE_BTN_BLUE_LIGHT_PNG,
        &IMG_POPUPS_BASE_BTN_CLOSE_PNG,
        &IMG_POPUPS_BASE_ICON_BACK_PNG,
        &IMG_POPUPS_BASE_BKG_TITLE_POPUP_PNG,
        &IMG_POPUPS_BASE_DOT_OFF_PNG,
        &IMG_POPUPS_BASE_DOT_ON_PNG,
        &IMG_POPUPS_BASE_BTN_BLUE_PNG,
        &IMG_POPUPS_BASE_BTN_ORANGE_PNG,
        &IMG_POPUPS_BASE_BTN_GREEN_PNG,
        &IMG_POPUPS_BASE_BTN_BROWN_PNG,
        &IMG_POPUPS_BASE_BTN_GRAY_PNG,
        &IMG_POPUPS_BASE_BTN_PURPLE_PNG,
        &IMG_POPUPS_BASE_BTN_RED_PNG,
        &IMG_BANNER_DOT_BANNER_ACTIVE_PNG,
        &IMG_BANNER_DOT_BANNER_NORMAL_PNG,
        &IMG_BANNER_ARROW_BANNER_PNG,
        &IMG_CHATHISTORY_BG_ZIN_PNG,
        &IMG_CHATHISTORY_BG_ZOUT_PNG,
        &IMG_CHATHISTORY_LINE_PNG,
        &IMG_CHATHISTORY_ARROW_PNG,
        &IMG_CHATHISTORY_MINI_CARD_2CO_PNG,
        &IMG_CHATHISTORY_MINI_CARD_CARD_BACK_PNG,
        &IMG_CARD_CARD_BORDER_PNG,
        &IMG_CARD_CARD_BORDER_GREEN_PNG,
        &IMG_CARD_CARD_VEVI_D_S_PNG,
        &IMG_CHIP_S_PNG,
        &IMG_GAME_BKG_WINNER_PNG,
        &IMG_GAME_IC_AUTO_EXIT_PNG,
        &IMG_GAME_BKG_INGAME_JPG,
        &IMG_GAME_TABLE_CASINO_PNG,
        &IMG_GAME_POT_PNG,
        &IMG_GAME_BTN_CHAT_QUICK_PNG,
        &IMG_GAME_CDTIME_BIG_PNG,
        &IMG_GAME_IC_HOST_PNG,
        &IMG_GAME_CHIP_D_PNG,
        &IMG_GAME_BKG_THANHBAR_PNG,
        &IMG_GAME_GIRL_PNG,
        &IMG_GAME_BUBBLE_CHAT_PNG,
        &IMG_GAME_ICON_TIP_PNG,
        &IMG_GAME_BTN_CAMERA_PNG,
        &IMG_GAME_BOX_BET_BG_PNG,
        &IMG_GAME_BOXBET_CHIP_PNG,
        &IMG_GAME_ICON_DEALER_PNG,
        &IMG_GAME_INFO_USER_IC_BEER2_PNG,
        &IMG_GAME_INFO_USER_IC_S_PNG,
        &IMG_GAME_INFO_USER_BKG_ICON_PNG,
        &IMG_GAME_MENU_GROUP_BTN_LEAVE_TABLE_PNG,
        &IMG_GAME_MENU_GROUP_BTN_CHANGE_TABLE_PNG,
        &IMG_GAME_MENU_GROUP_BTN_GUIDE_PNG,
        &IMG_GAME_MENU_GROUP_MUSIC_PNG,
        &IMG_GAME_MENU_GROUP_BTN_INVITE_TABLE_PNG,
        &IMG_GAME_MENU_GROUP_VOICE_PNG,
        &IMG_GAME_QUICKCHAT_TAB_EMO_ON_PNG,
        &IMG_GAME_QUICKCHAT_BG_QUICKCHAT_PNG,
        &IMG_GAME_QUICKCHAT_TAB_EMO_OFF_PNG,
        &IMG_GAME_QUICKCHAT_TAB_TEXT_ON_PNG,
        &IMG_GAME_QUICKCHAT_TAB_TEXT_OFF_PNG,
        &IMG_GAME_QUICKCHAT_BG_EMO_PNG,
        &IMG_GAME_QUICKCHAT_LINE_PNG,
        &IMG_GAME_QUICKCHAT_SMILEY_D_PNG,
        &IMG_GAME_VEVI2_BANHER_VEVI2_PNG,
        &IMG_GAME_VEVI2_BG_COUNT_VEVI2_PNG,
        &IMG_GAME_VEVI2_BG_SLIDE_VEVI2_PNG,
        &IMG_GAME_VEVI2_BTN_SLIDE_VEVI2_PNG,
        &IMG_GAME_VEVI2_SLIDEBAR_VEVI2_OFF_PNG,
        &IMG_GAME_VEVI2_SLIDEBAR_VEVI2_ON_PNG,
        &IMG_GAME_VEVI2_ICCHIPBET_PNG,
        &IMG_GAME_VEVI2_VEVI_D_PNG,
        &IMG_GAME_VEVI2_BG_RULE_VEVI_PNG,
        &IMG_GAME_VEVI2_BGR_CHIP_BUTTON_PNG,
        &IMG_GAME_VEVI2_TABLE_JPG,
        &IMG_GAME_VEVI2_BG_DEALER_PNG,
        &IMG_GAME_VEVI2_X_D_PNG,
        &IMG_GAME_VEVI2_BG_RESULT_POS_PNG,
        &IMG_GAME_VEVI2_BG_TIME_SELECT_PNG,
        &IMG_GAME_VEVI2_BORD_SELECT_PNG,
        &IMG_GAME_VEVI2_TICK_BG_PNG,
        &IMG_GAME_VEVI2_TICK_IC_PNG,
        &IMG_GAME_VEVI2_LOSE_PNG,
        &IMG_GAME_VEVI2_SLIDE_NEW_BG_PNG,
        &IMG_GAME_VEVI2_SLIDE_NEW_BG_BOT_PNG,
        &IMG_GAME_VEVI2_SLIDE_NEW_BG_TOP_PNG,
        &IMG_GAME_VEVI2_SLIDE_NEW_LINE_PNG,
        &IMG_GAME_VEVI2_SLIDE_NEW_SLIDE_PNG,
        &IMG_GAME_VEVI2_SLIDE_NEW_BOX_PNG,
        &IMG_GAME_POKDENG_RIBBON_PNG,
        &IMG_GAME_POKDENG_BONUS_PNG,
        &IMG_GAME_POKDENG_BG_GUIDE_POK_PNG,
        &IMG_GAME_POKDENG_BG_GUIDE_POK1_PNG,
        &IMG_GAME_SHOW_BG_RAISE_PNG,
        &IMG_GAME_SHOW_CB_NOT_PNG,
        &IMG_GAME_SHOW_CB_OK_PNG,
        &IMG_GAME_SHOW_BG_SLIDE_PNG,
        &IMG_GAME_SHOW_BG_PNG,
        &IMG_GAME_SHOW_BG_CHIP_PNG,
        &IMG_GAME_SHOW_BTN_ADD_PNG,
        &IMG_GAME_SHOW_BTN_SUB_PNG,
        &IMG_GAME_SHOW_IC_CHIP_PNG,
        &IMG_GAME_SHOW_NARROW_PNG,
        &IMG_GAME_BOHN_BET10_PNG,
        &IMG_GAME_BOHN_BET20_PNG,
        &IMG_GAME_BOHN_BGBETCHIP_PNG,
        &IMG_GAME_BOHN_BGSCORE_PNG,
        &IMG_GAME_BOHN_BGLABELFLY_PNG,
        &IMG_GAME_BOHN_RULEEN_PNG,
        &IMG_GAME_BOHN_RULEMY_PNG,
        &IMG_GAME_MAUBINH_CHANGE_STACK_PNG,
        &IMG_GAME_MAUBINH_BLACK_MASK_PNG,
        &IMG_GAME_MAUBINH_BINH_LUNG_PNG,
        &IMG_GAME_MAUBINH_START_TIME_PNG,
        &IMG_GAME_MAUBINH_ICON_V_PNG,
        &IMG_GAME_MAUBINH_ICON_X_PNG,
        &IMG_GAME_MAUBINH_BG_SCORE_PNG,
        &IMG_GAME_MAUBINH_CLOCK_PNG,
        &IMG_GAME_MAUBINH_BORDER_CARD_PNG,
        &IMG_GAME_MAUBINH_ICON_BOM_PNG,
        &IMG_GAME_MAUBINH_BG_BINH_JPG,
        &IMG_GAME_MAUBINH_TEXT_STRAIGHT_FLUSH_1_PNG,
        &IMG_GAME_MAUBINH_TEXT_ARRANGING_PNG,
        &IMG_GAME_MAUBINH_TEXT_READY_PNG,
        &IMG_GAME_MAUBINH_TEXT_SPECIAL_GRAND_DRAGON_PNG,
        &IMG_GAME_RUMMY_BTN_GROUP_PNG,
        &IMG_GAME_RUMMY_GROUP_CARD_NOC_PNG,
        &IMG_GAME_RUMMY_GROUP_CARD_VIEW_PNG,
        &IMG_GAME_RUMMY_GROUP_RED_PNG,
        &IMG_GAME_RUMMY_GROUP_YELLOW_PNG,
        &IMG_GAME_RUMMY_GROUP_GREEN_PNG,
        &IMG_GAME_RUMMY_BTN_ADD_PNG,
        &IMG_GAME_RUMMY_BTN_SCORE_BOARD_PNG,
        &IMG_GAME_RUMMY_BKG_SCORE_PNG,
        &IMG_GAME_RUMMY_RULE_RUMMY_PNG,
        &IMG_GAME_RUMMY_GAME_REVIEW_WINNER_ICON_PNG,
        &IMG_GAME_RUMMY_BG_WAIT_PNG,
        &IMG_GAME_RUMMY_SP_CARD_EAT_PNG,
        &IMG_GAME_RUMMY_SP_CARD_LOCK_PNG,
        &IMG_GAME_RUMMY_ICON_DEALER_PNG,
        &IMG_GAME_KOPROK_BGRULE_PNG,
        &IMG_GAME_KOPROK_WIN4_PNG,
        &IMG_GAME_KOPROK_WIN1_PNG,
        &IMG_GAME_KOPROK_WIN2_PNG,
        &IMG_GAME_KOPROK_WIN2B_PNG,
        &IMG_GAME_KOPROK_WIN3_PNG,
        &IMG_GAME_KOPROK_DICE_PNG,
        &IMG_GAME_KOPROK_D_PNG,
        &IMG_GAME_KOPROK_BKG_GOLD_TABLE_PNG,
        &IMG_GAME_KOPROK_BTNSHOP_PNG,
        &IMG_GAME_KOPROK_BKG_TABLE_PNG,
        &IMG_GAME_KOPROK_LIST_GUIDE_PNG,
        &IMG_GAME_KOPROK_HISTORY_DOWNUPORIENTED_PNG,
        &IMG_GAME_KOPROK_HISTORY_D_PNG,
        &IMG_LOGIN_BKG_FORM_PNG,
        &IMG_LOGIN_BTN_FB_PNG,
        &IMG_LOGIN_BTN_LOGIN_PNG,
        &IMG_LOGIN_ICON_EXTRA_BONUS_PNG,
        &IMG_LOGIN_ICON_FB_PNG,
        &IMG_LOGIN_MODEL_PNG,
        &IMG_LOGIN_BTN_LANG_EN_PNG,
        &IMG_LOGIN_BTN_LANG_MYM_PNG,
        &IMG_GAMELISTNEW_BTN_EVENT_PNG,
        &IMG_GAMELISTNEW_BTN_GIFTCODE_PNG,
        &IMG_GAMELISTNEW_BTN_CLOCK_PNG,
        &IMG_GAMELISTNEW_BTN_SHARECODE_PNG,
        &IMG_GAMELISTNEW_BTN_MISSION_PNG,
        &IMG_GAMELISTNEW_BTN_DT_PNG,
        &IMG_GAMELISTNEW_BTN_SHOP_PNG,
        &IMG_GAMELISTNEW_BTN_KET_PNG,
        &IMG_GAMELISTNEW_BTN_TOPGAME_PNG,
        &IMG_GAMELISTNEW_BTN_FRIEND_PNG,
        &IMG_GAMELISTNEW_BTN_FREECHIP_PNG,
        &IMG_GAMELISTNEW_BTN_MAIL_PNG,
        &IMG_GAMELISTNEW_BTN_SETTING_PNG,
        &IMG_GAMELISTNEW_BTN_CHAT_PNG,
        &IMG_GAMELISTNEW_BTN_MESSENGER_PNG,
        &IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG,
        &IMG_GAMELISTNEW_ICO_NOTIFY02_PNG,
        &IMG_GAMELISTNEW_BTN_CHAT_NOTIFY_PNG,
        &IMG_GAMELISTNEW_IC_RANK_NEW_PNG,
        &IMG_GAMELISTNEW_BTN_VIP_BUDGET_PNG,
        &IMG_GAMELISTNEW_BG_INFO_PNG,
        &IMG_GAMELISTNEW_BG_VIP_PNG,
        &IMG_GAMELISTNEW_BKG_TOP_PNG,
        &IMG_GAMELISTNEW_ICON_VIP_PNG,
        &IMG_GAMELISTNEW_ICON_LEVEL_PNG,
        &IMG_GAMELISTNEW_ICON_CHIP_PNG,
        &IMG_GAMELISTNEW_ICON_SAFE_PNG,
        &IMG_GAMELISTNEW_BKG_DEFAULT_JPG,
        &IMG_LOGO_D_PNG,
        &IMG_LOGO_TEXT_S_D_PNG,
        &IMG_LOBBYNEW_BTN_TOPGAME_PNG,
        &IMG_LOBBYNEW_BTN_SEARCH_PNG,
        &IMG_LOBBYNEW_D_PNG,
        &IMG_LOBBYNEW_TEXT_BEST_ENG_PNG,
        &IMG_LOBBYNEW_ICON_BACK_PNG,
        &IMG_LOBBYNEW_BKG_LOBBY_PNG,
        &IMG_LOBBYNEW_BKG_BLUE_PNG,
        &IMG_LOBBYNEW_TITLE_GAME_PNG,
        &IMG_LOBBYNEW_TITLE_ROOM_PNG,
        &IMG_LOBBYNEW_BG_AG_PNG,
        &IMG_LOBBYNEW_BG_BTNROOM_PNG,
        &IMG_LOBBYNEW_BTN_ROOM_PNG,
        &IMG_LOBBYNEW_EDB_IDROOM_PNG,
        &IMG_POPUPS_CHAT_BTN_SEND_MESSAGE_PNG,
        &IMG_POPUPS_CREATETABLE_BKG_BAR_PNG,
        &IMG_POPUPS_CREATETABLE_BKG_MONEY_CREATE_TABLE_PNG,
        &IMG_POPUPS_CREATETABLE_BKG_SLID_BALL_PNG,
        &IMG_POPUPS_CREATETABLE_BKG_WARNING_BAR_PNG,
        &IMG_POPUPS_CREATETABLE_BTN_CIRCLE_PNG,
        &IMG_POPUPS_DAILYBONUS_BORDER_ACTIVE_PNG,
        &IMG_POPUPS_DAILYBONUS_ICON_MONEY_D_PNG,
        &IMG_POPUPS_DT_HISOTY_PNG,
        &IMG_POPUPS_DT_ITEM_PNG,
        &IMG_POPUPS_DT_BGITEMCASHOUT_PNG,
        &IMG_POPUPS_DT_BGSTTCASHOUT_PNG,
        &IMG_POPUPS_FOOTBALL_BG_JPG,
        &IMG_POPUPS_FOOTBALL_TAB_SELECT_PNG,
        &IMG_POPUPS_FOOTBALL_TAB_UNSELECT_PNG,
        &IMG_POPUPS_FOOTBALL_BG_MATCH_PNG,
        &IMG_POPUPS_FOOTBALL_GRAY_CIRC_PNG,
        &IMG_POPUPS_FOOTBALL_RED_CIRC_PNG,
        &IMG_POPUPS_FOOTBALL_BLUE_CIRC_PNG,
        &IMG_POPUPS_FOOTBALL_BG_INFOMATCH_PNG,
        &IMG_POPUPS_FOOTBALL_BG_INFO_PNG,
        &IMG_POPUPS_FOOTBALL_BG_STATE_PNG,
        &IMG_POPUPS_FOOTBALL_BG_SELECT_PNG,
        &IMG_POPUPS_FOOTBALL_BG_MONEYBET_PNG,
        &IMG_POPUPS_FOOTBALL_TAB_CENTER1_PNG,
        &IMG_POPUPS_FOOTBALL_TAB_CENTER2_PNG,
        &IMG_POPUPS_FOOTBALL_TAB_LEFT1_PNG,
        &IMG_POPUPS_FOOTBALL_TAB_LEFT2_PNG,
        &IMG_POPUPS_FOOTBALL_TAB_LEFT3_PNG,
        &IMG_POPUPS_FOOTBALL_BLUE_BORDER_PNG,
        &IMG_POPUPS_FREECHIP_D_PNG,
        &IMG_POPUPS_FRIEND_BKG_CHAT_BUBBLE_PNG,
        &IMG_POPUPS_FRIEND_BTN_CHOOSE_DELETE_PNG,
        &IMG_POPUPS_FRIEND_BTN_ADD_FRIEND_PNG,
        &IMG_POPUPS_INVITE_BKG_TITLE_CODE_PNG,
        &IMG_POPUPS_INVITE_ICON_MESSAGE_PNG,
        &IMG_POPUPS_JACKPOT_CARD_D_PNG,
        &IMG_POPUPS_JACKPOT_BG_PNG,
        &IMG_POPUPS_JACKPOT_ROW_BLUE_PNG,
        &IMG_POPUPS_JACKPOT_BTN_CHIP_PNG,
        &IMG_POPUPS_JACKPOT_IC_CHIP_PNG,
        &IMG_POPUPS_JACKPOT_HELP_BOARD_PNG,
        &IMG_POPUPS_LEVEL_ICON_LEVEL_1_PNG,
        &IMG_POPUPS_LEVEL_ICON_LEVEL_2_PNG,
        &IMG_POPUPS_LEVEL_LEVEL_EXP_PNG,
        &IMG_POPUPS_LEVEL_1A_PNG,
        &IMG_POPUPS_LEVEL_1B_PNG,
        &IMG_POPUPS_LEVEL_2A_PNG,
        &IMG_POPUPS_LEVEL_2B_PNG,
        &IMG_POPUPS_LEVEL_3A_PNG,
        &IMG_POPUPS_LEVEL_BONUS1_PNG,
        &IMG_POPUPS_LEVEL_BONUS2_PNG,
        &IMG_POPUPS_LEVEL_LOCK_PNG,
        &IMG_POPUPS_MAIL_BTN_DELETE_ALL_PNG,
        &IMG_POPUPS_MAIL_BTN_WRITE_MAIL_PNG,
        &IMG_POPUPS_MISSION_BKG_ADS_CHAT_FACEBOOK_PNG,
        &IMG_POPUPS_MISSION_BKG_ADS_SHARE_PHOTO_PNG,
        &IMG_POPUPS_MISSION_BKG_CONTACT_ADMIN_PNG,
        &IMG_POPUPS_MISSION_BKG_INFO_CONTACT_ADMIN_PNG,
        &IMG_POPUPS_MISSION_BKG_INFO_SHARE_CODE_PNG,
        &IMG_POPUPS_MISSION_BKG_INFO_SHARE_PHOTO_PNG,
        &IMG_POPUPS_MISSION_BKG_SHARE_CODE_PNG,
        &IMG_POPUPS_MISSION_BKG_SHARE_PHOTO_PNG,
        &IMG_POPUPS_MISSION_BKG_TOP_PNG,
        &IMG_POPUPS_MISSION_BKG_VERIFY_ACC_PNG,
        &IMG_POPUPS_MISSION_ICON_FACEBOOK_PNG,
        &IMG_POPUPS_MISSION_MYGAME_JPG,
        &IMG_POPUPS_PROFILE_BGR_INFO_ID_PNG,
        &IMG_POPUPS_PROFILE_ICO_HELP_PNG,
        &IMG_POPUPS_PROFILE_BGR_INFO_VIPPOINT_PNG,
        &IMG_POPUPS_PROFILE_ICO_EDIT_PNG,
        &IMG_POPUPS_PROFILE_ICO_ADD_PNG,
        &IMG_POPUPS_PROFILE_IC_PASS_PNG,
        &IMG_POPUPS_PROFILE_PROGRESS_PNG,
        &IMG_POPUPS_RANK_BTN_ADD_FRIEND_PNG,
        &IMG_POPUPS_RANK_BTN_ADDED_PNG,
        &IMG_POPUPS_RANK_BTN_VIEW_MORE_PNG,
        &IMG_POPUPS_RANK_ICO_TOP_D_PNG,
        &IMG_POPUPS_SEND_GIFT_BOX_TEXT_PNG,
        &IMG_POPUPS_SEND_GIFT_BTN_SEARCH_PNG,
        &IMG_POPUPS_SETTING_BTN_CHECKBOX_OFF_PNG,
        &IMG_POPUPS_SETTING_BTN_CHECKBOX_ON_PNG,
        &IMG_POPUPS_SETTING_ICON_ARROW_PNG,
        &IMG_POPUPS_SETTING_ICON_CHANGE_LANGUAGE_PNG,
        &IMG_POPUPS_SETTING_ICON_FB_PNG,
        &IMG_POPUPS_SETTING_ICON_FEEDBACK_PNG,
        &IMG_POPUPS_SETTING_ICON_GROUP_PNG,
        &IMG_POPUPS_SETTING_ICON_MUSIC_PNG,
        &IMG_POPUPS_SETTING_ICON_SOUND_PNG,
        &IMG_POPUPS_SETTING_LINE_BLUE_BGR_PNG,
        &IMG_POPUPS_SHOP_ICON_ITEM_SHOP_PNG,
        &IMG_POPUPS_SHOP_ICON_BIGCHIP_PNG,
        &IMG_POPUPS_SHOP_TAB_ACTIVE_PNG,
        &IMG_POPUPS_SHOP_TAB_NORMAL_PNG,
        &IMG_POPUPS_SHOP_BKG_ITEM_PNG,
        &IMG_POPUPS_SHOP_BTNCLOSE_PNG,
        &IMG_POPUPS_SHOP_BG_LOGO_PNG,
        &IMG_POPUPS_SHOP_BTN_CALL_PNG,
        &IMG_POPUPS_SHOP_BTN_MESS_PNG,
    };
    // Returned by reference, so repeated calls cost no copy and always give the same list.
    return all;
}

}  // namespace res
