/*
 * Gives the program one set of named strings with external linkage, so all code that includes this
 * header reads the same objects and a value is spelled out only where it is defined. A caller
 * picks a constant, fills or joins it if it is a pattern or a folder, and hands the result to a
 * file loader, a sprite-frame lookup or the key-value store. The function at the end returns a
 * const reference to a vector of pointers, so a check can walk the strings without copying or
 * owning them. The pointers can be followed safely only once the strings have been constructed,
 * hence the rule about static initialisation. Types do not tell the kinds apart: a key, a path, a
 * pattern and a folder are all std::string, and only the identifier shows how one must be used.
 */
#pragma once
// The shared catalogue of asset paths, sprite-frame names, slot-machine
// patterns and a few key-value key names. Every screen names its assets
// through these constants; the files themselves live outside the library and
// are found through the asset search paths.
//
// A value holding "%d" (an int) or "%s" (a C string) is a printf-style
// pattern, filled in order by the caller. A value ending in "/" is a folder to
// which file names are appended (and the joined pattern is then formatted
// again).
//
// Identifiers follow the value: upper case, every run of other characters
// turned into "_", "%d" read as "D", "%s" as "S", the extension kept; folders
// end in "_DIR"; bare names carry a KEY_, FRAME_ or SLOT_ prefix. The TrueType
// font of nearly every text has two constants (FONTS_ZAWGYI_ONE_TTF and
// FONT_DEFAULT_TTF) with one value.
//
// The constants are built during static initialisation; read them from code
// that runs after main() starts, not from other static initialisers.

#include <string>
#include <vector>

namespace res {

// Keys of the key-value store
extern const std::string KEY_LANGUAGE_EN;
// The extern matters because a const object at namespace scope otherwise has internal linkage.
// Without it this line would define a separate empty string in each source file that includes the
// header, and callers would silently read that instead of the shared value.
extern const std::string KEY_CLICKED_PLAY_NOW;
// This is the name of an entry, not the content stored under it. Data written under one spelling
// is not found under another, so changing the value makes entries already saved under the old key
// look absent.
extern const std::string KEY_USER_PLAY_NOW_RODUDOR;
extern const std::string KEY_PASS_PLAY_NOW_RODUDOR;
// The key names must stay distinct from one another. If two constants held the same text, writing
// one setting would overwrite the other, and the compiler would not notice, because equal string
// values are perfectly legal.
extern const std::string KEY_REG_LOGIN_PLAY_NOW_RODUDOR;

// UI text tables, fonts, sprite sheets and the particle file - UI text tables
extern const std::string CONFIG_TEXT_EN_JSON;
// The extension alone does not select a loader: this is a text table, while the JSON constants
// further down are Spine skeletons. Choose the loader from the group a constant is declared in.
extern const std::string CONFIG_TEXT_RODUDOR_JSON;

// UI text tables, fonts, sprite sheets and the particle file - TrueType fonts
extern const std::string FONTS_ZAWGYI_ONE_TTF;
// This is a second string object, not a reference to the first, so the two compare equal by
// content but have different addresses. Changing the font through one constant leaves users of the
// other on the old file; edit both values together. A check for duplicate values over the whole
// set must allow for this pair.
extern const std::string FONT_DEFAULT_TTF;
extern const std::string FONTS_DIGITAL_TTF;

// UI text tables, fonts, sprite sheets and the particle file - Bitmap fonts
extern const std::string FONTS_NEGATIVE_FONT_FNT;
// A bitmap font descriptor names its own glyph image, which is loaded along with it and has no
// constant here. Moving or renaming the font therefore means handling both files. Characters the
// descriptor does not list cannot be drawn, unlike with a TrueType font that covers them.
extern const std::string FONTS_POSITIVE_FONT_FNT;
extern const std::string FONTS_FONTBITMAP_FONT_FNT;
// A slash and an underscore both become "_" in the identifier, so the folder boundary cannot be
// read back from it. Look up the value when the real path is needed, and do not rebuild it from
// the name.
extern const std::string FONTS_FONT_CHEST_FONT_CHEST_FNT;
extern const std::string FONTS_FONT_MONEY_SLOT_MONEY_FNT;
extern const std::string FONTS_RUMMY_FONT_NOC_RUMMY_FONT_FNT;
extern const std::string FONTS_RUMMY_SO_CONG_FONT_FNT;
extern const std::string FONTS_RUMMY_SO_TRU_FONT_FNT;

// UI text tables, fonts, sprite sheets and the particle file - Sprite sheets
extern const std::string ANIMATION_LOAD_IC_PLIST;
// A sheet has to be loaded before its frames can be looked up by name. The plist only describes
// rectangles within a texture, so the texture must be shipped with it.
extern const std::string ANIMATION_NETWORK_NETWORK_PLIST;
// The plist extension is shared with the particle file below, which has a different layout inside.
// Passing one kind to the loader of the other compiles, since both are plain strings, but does not
// give usable data.
extern const std::string IMG_CARD_SPRITES_PLIST;

// UI text tables, fonts, sprite sheets and the particle file - Particle system
extern const std::string PARTICLES_TEST1_PLIST;

// Sprite-frame names
extern const std::string FRAME_CARD_BG_PNG;
// The FRAME_ constants are looked up among the frames of loaded sheets, not opened as files, even
// though they end in an image extension. Giving one to a function that expects a file path makes
// it search for a separate picture of that name.
extern const std::string FRAME_CARD_BACK_RED1_PNG;
extern const std::string FRAME_CARD_JOKER_PNG;
extern const std::string FRAME_CARD_JOKER_TEXT_PNG;
extern const std::string FRAME_CARD_D_PNG;
// This takes text where the pattern above takes an int. The argument must be a C string, so a
// std::string has to be passed through c_str(); handing the object itself to a printf-style
// function is not valid.
extern const std::string FRAME_CARD_S_PNG;
extern const std::string FRAME_CARD_S_SMALL_PNG;
// Two arguments, the int first and the C string second, as the order of D and S in the name shows.
// For 7 and "a" the call passes 7, then "a". Reversing them is undefined behaviour, because %s
// would treat the number as a pointer.
extern const std::string FRAME_CARD_D_S_PNG;

// Slot machine - Folder patterns, both filled with the current game id (`GamePlayManager
extern const std::string IMG_GAME_SLOT_D_DIR;
// Filling goes in two steps. With game id 5, the folder pattern is formatted with 5, a file name
// is appended, and if that name is itself a pattern the joined text is formatted with its own
// number. The second pass is sound because the first has already replaced the folder's placeholder
// with digits. Formatting the joined text once with a single argument would leave one placeholder
// without a value.
extern const std::string ANIMATION_SLOT_ICON_D_DIR;

// Slot machine - Names joined to the picture folder
extern const std::string SLOT_BG_BLACK_JPG;
// A bare file name that cannot be opened on its own; the filled picture folder has to come first.
// The folder already ends in a slash, so the two are simply concatenated with no separator between
// them.
extern const std::string SLOT_BKG_SLOT_JPG;
extern const std::string SLOT_HEADER_PNG;
extern const std::string SLOT_BTN_BUY_PNG;
extern const std::string SLOT_BTN_MENU_PNG;
extern const std::string SLOT_BTN_HELP_PNG;
extern const std::string SLOT_BOX_INFO_PNG;
extern const std::string SLOT_ICO_COIN_PNG;
extern const std::string SLOT_FOOTER_PNG;
extern const std::string SLOT_SHADOW_PNG;
extern const std::string SLOT_BOX_BET_PNG;
extern const std::string SLOT_BG_RESULT_PNG;
extern const std::string SLOT_BTN_TRU_PNG;
extern const std::string SLOT_BTN_CONG_PNG;
extern const std::string SLOT_BTN_MAX_BET_PNG;
extern const std::string SLOT_BTN_SPIN_PNG;
extern const std::string SLOT_BTN_STOP_PNG;
extern const std::string SLOT_BKG_TABLE_PNG;
extern const std::string SLOT_BG_SCORE_PNG;
extern const std::string SLOT_BTN_FREESPIN_PNG;
extern const std::string SLOT_BKG_POPUP_RULE_PNG;
extern const std::string SLOT_BTNLEFT_PNG;
extern const std::string SLOT_CLOSE_PNG;
extern const std::string SLOT_PRESS_SPIN_PNG;
extern const std::string SLOT_TILTE_RULE_PNG;
extern const std::string SLOT_BKG_TABLE_BLACK_PNG;
extern const std::string SLOT_BGICON_PNG;
// The number is filled in only after the folder has been filled and joined. For game id 5 and
// picture 2 the arguments are 5 in the first pass and 2 in the second; exchanging them still gives
// a well-formed path, but to a different file.
extern const std::string SLOT_RULE_D_PNG;
// The SLOT_ prefix belongs to the identifier and not to the value. Without it the naming rule
// would leave just D_PNG, which says nothing about where the name is used.
extern const std::string SLOT_D_PNG;

// Slot machine - Pattern pair joined to the symbol-animation folder and filled with a symbol number
extern const std::string SLOT_D_SKELETON_JSON;
// Fill both halves with the same number. For symbol 3, the skeleton and the atlas are each
// formatted with 3; a skeleton looks up its picture regions by name in the atlas, so one from
// another symbol may lack the regions it asks for.
extern const std::string SLOT_D_SKELETON_ATLAS;

// Spine skeletons - Table screens and the home screen
extern const std::string ANIMATION_DAILY_ANIM_LOGIN_JSON;
// Each skeleton comes as a JSON and atlas pair: the JSON holds bones and animations, the atlas
// maps region names to areas of page images. The atlas names those images itself, so they have no
// constants here but must be shipped too. Both halves are std::string, so a call with the two
// swapped compiles and goes wrong only when the files are read.
extern const std::string ANIMATION_DAILY_ANIM_LOGIN_ATLAS;
extern const std::string ANIMATION_DEALER_SKELETON_JSON;
extern const std::string ANIMATION_DEALER_SKELETON_ATLAS;
extern const std::string ANIMATION_DRAW_DRAW_JSON;
extern const std::string ANIMATION_DRAW_DRAW_ATLAS;
extern const std::string ANIMATION_THANG_WIN_JSON;
extern const std::string ANIMATION_THANG_WIN_ATLAS;
extern const std::string ANIMATION_THUA_LOSE_JSON;
extern const std::string ANIMATION_THUA_LOSE_ATLAS;
extern const std::string ANIMATION_EMOTICON_D_SKELETON_JSON;
// Both patterns of the pair take the same int. Format them from one variable, so that the skeleton
// and its atlas cannot drift apart.
extern const std::string ANIMATION_EMOTICON_D_SKELETON_ATLAS;
extern const std::string ANIMATION_NEMNHAU_S_JSON;
// Here the pair is selected by a C string instead of a number, and the same text goes into both
// halves. The text becomes part of a path, so an unexpected or empty string gives the name of a
// file that does not exist rather than a compile error.
extern const std::string ANIMATION_NEMNHAU_S_ATLAS;
extern const std::string ANIMATION_FREECHIP_FREECHIP_JSON;
extern const std::string ANIMATION_FREECHIP_FREECHIP_ATLAS;
extern const std::string ANIMATION_SLOTPOKER_SPIN_JSON;
extern const std::string ANIMATION_SLOTPOKER_SPIN_ATLAS;
extern const std::string ANIMATION_RUMMY_WIN_INDIA_SKELETON_JSON;
extern const std::string ANIMATION_RUMMY_WIN_INDIA_SKELETON_ATLAS;

// Spine skeletons - Binh table
extern const std::string ANIMATION_MAUBINH_3LA_FLASH_SKELETON_JSON;
// Many skeletons share the same last name part and are told apart by what precedes it. The 3LA and
// 5LA pairs differ in one character, so check both halves when copying a call; a mixed pair
// compiles.
extern const std::string ANIMATION_MAUBINH_3LA_FLASH_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_5LA_FLASH_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_5LA_FLASH_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_BOM_BOMB_JSON;
extern const std::string ANIMATION_MAUBINH_BOM_BOMB_ATLAS;
extern const std::string ANIMATION_MAUBINH_DECLARE_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_DECLARE_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_JACKPOT_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_JACKPOT_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_SAP_CA_LANG_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_SAP_CA_LANG_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_SOBAI_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_SOBAI_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_SPECIAL_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_SPECIAL_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_START_GAME_BATDAU_JSON;
extern const std::string ANIMATION_MAUBINH_START_GAME_BATDAU_ATLAS;
extern const std::string ANIMATION_MAUBINH_WIN_SKELETON_JSON;
extern const std::string ANIMATION_MAUBINH_WIN_SKELETON_ATLAS;
extern const std::string ANIMATION_MAUBINH_XETANK_TANK_JSON;
extern const std::string ANIMATION_MAUBINH_XETANK_TANK_ATLAS;

// Spine skeletons - Vevi tables
extern const std::string ANIMATION_VELMAROSTI_DEALER_DEALER_VEVI_JSON;
extern const std::string ANIMATION_VELMAROSTI_DEALER_DEALER_VEVI_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_DEALER_SKELETON_JSON;
// Not the same asset as ANIMATION_DEALER_SKELETON_ATLAS in the table-screen group, despite the
// similar ending. Pair it with the JSON constant directly above.
extern const std::string ANIMATION_VELMAROSTI_DEALER_SKELETON_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_DEALERWIN_BANKERWIN_JSON;
extern const std::string ANIMATION_VELMAROSTI_DEALERWIN_BANKERWIN_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_HAND_HAND_JSON;
extern const std::string ANIMATION_VELMAROSTI_HAND_HAND_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_LIGHT_SKELETON_JSON;
extern const std::string ANIMATION_VELMAROSTI_LIGHT_SKELETON_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_NOTICE_SKELETON_JSON;
extern const std::string ANIMATION_VELMAROSTI_NOTICE_SKELETON_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_READY_BET_SLAP_JSON;
extern const std::string ANIMATION_VELMAROSTI_READY_BET_SLAP_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_READY_CARD_SLAP_JSON;
// Three skeleton pairs end in SLAP: the bet and card ones here, and IMG_GAME_SHOW_READY_SLAP among
// those kept beside pictures. Match them by the full identifier, not by the ending.
extern const std::string ANIMATION_VELMAROSTI_READY_CARD_SLAP_ATLAS;
extern const std::string ANIMATION_VELMAROSTI_START_SKELETON_JSON;
extern const std::string ANIMATION_VELMAROSTI_START_SKELETON_ATLAS;

// Spine skeletons - Slot machine
extern const std::string ANIMATION_SLOT_5OFAKIND_SKELETON_JSON;
// The paths in this group contain no placeholder, so they are the same for every game id and are
// used as they stand. Only the symbol animations go through ANIMATION_SLOT_ICON_D_DIR.
extern const std::string ANIMATION_SLOT_5OFAKIND_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_ANIM_ROUND_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_ANIM_ROUND_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_BG_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_BG_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_BIGWIN_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_BIGWIN_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_BTNSPIN_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_BTNSPIN_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_BUY_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_BUY_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_CHIPBAY_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_CHIPBAY_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_FREENUM_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_FREENUM_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_FREESPIN_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_FREESPIN_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_FREESPIN_BORDER_SKELETON_JSON;
// The border is a skeleton of its own, separate from the free-spin pair just above. Showing both
// means creating two skeleton objects, each from its own two files.
extern const std::string ANIMATION_SLOT_FREESPIN_BORDER_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_HEADER_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_HEADER_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_SNOW_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_SNOW_SKELETON_ATLAS;
extern const std::string ANIMATION_SLOT_WIN_NEW_SKELETON_JSON;
extern const std::string ANIMATION_SLOT_WIN_NEW_SKELETON_ATLAS;

// Spine skeletons - Kept beside pictures
extern const std::string IMG_GAME_BOHN_CONNECT_CONNECT_JSON;
// The IMG_ prefix reflects the folder and not the file type. These are skeleton data, so an image
// loader cannot read them; the JSON or ATLAS ending is what decides.
extern const std::string IMG_GAME_BOHN_CONNECT_CONNECT_ATLAS;
extern const std::string IMG_GAME_SHOW_BTN_CONFIRM_BUTTON_CONFIRM_JSON;
extern const std::string IMG_GAME_SHOW_BTN_CONFIRM_BUTTON_CONFIRM_ATLAS;
extern const std::string IMG_GAME_SHOW_READY_SLAP_JSON;
extern const std::string IMG_GAME_SHOW_READY_SLAP_ATLAS;
extern const std::string IMG_LOBBYNEW_PLAYNOW_SKELETON_JSON;
extern const std::string IMG_LOBBYNEW_PLAYNOW_SKELETON_ATLAS;

// Sounds
extern const std::string SOUNDS_BOLUOT_MP3;
extern const std::string SOUNDS_CLICK_MP3;
extern const std::string SOUNDS_KNOCK_MP3;
extern const std::string SOUNDS_REMOVE_MP3;
extern const std::string SOUNDS_TIP_MP3;
// The 1 is part of the fixed file name. A variable number would appear as D in the identifier, so
// this string is passed on without formatting.
extern const std::string SOUNDS_CARD_FLIP_1_MP3;
extern const std::string SOUNDS_ALLIN_MP3;
extern const std::string SOUNDS_WIN_MP3;
extern const std::string SOUNDS_BET_MP3;
extern const std::string SOUNDS_LOSE_MP3;
extern const std::string SOUNDS_NEMXU_MP3;
extern const std::string SOUNDS_CHIABAI_MP3;
extern const std::string SOUNDS_CLOSE_POPUP_MP3;
extern const std::string SOUNDS_CASBG_AUDIO_MP3;
// Nothing in a constant says whether a sound is a short effect or a looping track. The code that
// plays it chooses the playback call, the looping and the moment to stop.
extern const std::string SOUNDS_TABLE_MUSIC_MP3;
extern const std::string SOUNDS_ACTION_BOM_MP3;
extern const std::string SOUNDS_ACTION_KISS_MP3;
extern const std::string SOUNDS_ACTION_WATER_MP3;
extern const std::string SOUNDS_ACTION_BEER_MP3;
extern const std::string SOUNDS_ACTION_ROSE_MP3;
extern const std::string SOUNDS_BAUCUA_AUDIO_DICESHAKE_01_MP3;
extern const std::string SOUNDS_BAUCUA_AUDIO_DICEOPEN_01_MP3;
extern const std::string SOUNDS_BAUCUA_CLOCKTICK_MP3;
extern const std::string SOUNDS_BAUCUA_CLOCKHURRY_MP3;
extern const std::string SOUNDS_RUMMY_FINISHED_MP3;
extern const std::string SOUNDS_VELMAROSTI_START_GAME_MP3;
extern const std::string SOUNDS_VELMAROSTI_COMPARE_LOSE_MP3;
extern const std::string SOUNDS_VELMAROSTI_COMPARE_WIN_MP3;
extern const std::string SOUNDS_VELMAROSTI_WIN_BANKER_MP3;
extern const std::string SOUNDS_VELMAROSTI_ALERT_MP3;
extern const std::string SOUNDS_VEVI2_DEMNGUOC_MP3;
extern const std::string SOUNDS_VEVI2_CHIPS_WINNER_MP3;
extern const std::string SOUNDS_SLOT_SND_MAX_BET_MP3;
extern const std::string SOUNDS_SLOT_SND_BTN_SPIN_MP3;
extern const std::string SOUNDS_SLOT_SND_WILD_SCATTER_MP3;
extern const std::string SOUNDS_SLOT_SND_MEGA_WIN_MP3;
extern const std::string SOUNDS_SLOT_SND_BIG_WIN_MP3;
extern const std::string SOUNDS_SLOT_SND_SHOW_LINE_MP3;
extern const std::string SOUNDS_SLOT_CHIP_BAY_MP3;
// The matching skeleton is spelled 5OFAKIND. Sound and animation identifiers follow their own file
// names, so one cannot be derived from the other by swapping the prefix.
extern const std::string SOUNDS_SLOT_5OF_KIND_MP3;
extern const std::string SOUNDS_SLOT_SND_FREE_SPIN_MP3;
// The digits are fixed text, unlike the game id in the slot picture folders. Formatting this
// string with another number would not select another track; a different track needs its own
// constant.
extern const std::string SOUNDS_SLOT_BKG_MUSIC_9008_MP3;

// Shared by many screens
extern const std::string IMG_BKG_BLACK_PNG;
// Pictures in this group are used by many screens, so replacing a file changes all of them at
// once. The path carries no size or stretch margins, and layout code that relies on the old
// dimensions has to be checked separately.
extern const std::string IMG_COMMON_BG_NOTI_PNG;
extern const std::string IMG_COMMON_IC_SPEAK_PNG;
extern const std::string IMG_COMMON_IC1_PNG;
extern const std::string IMG_COMMON_IC2_PNG;
extern const std::string IMG_COMMON_BORDER_AVA_PNG;
extern const std::string IMG_POPUPS_BASE_BKG_COMPARE_PNG;
extern const std::string IMG_POPUPS_BASE_BKG_LEFT_PNG;
extern const std::string IMG_POPUPS_BASE_BKG_LISTVIEW_PNG;
extern const std::string IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG;
extern const std::string IMG_POPUPS_BASE_BKG_POPUP_PNG;
extern const std::string IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_BLUE_DARK_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_BLUE_LIGHT_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_CLOSE_PNG;
extern const std::string IMG_POPUPS_BASE_ICON_BACK_PNG;
// Differs from IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG only by the missing FULL. Completion in an
// editor offers both, and a wrong choice still compiles and loads.
extern const std::string IMG_POPUPS_BASE_BKG_TITLE_POPUP_PNG;
extern const std::string IMG_POPUPS_BASE_DOT_OFF_PNG;
extern const std::string IMG_POPUPS_BASE_DOT_ON_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_BLUE_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_ORANGE_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_GREEN_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_BROWN_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_GRAY_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_PURPLE_PNG;
extern const std::string IMG_POPUPS_BASE_BTN_RED_PNG;
extern const std::string IMG_BANNER_DOT_BANNER_ACTIVE_PNG;
extern const std::string IMG_BANNER_DOT_BANNER_NORMAL_PNG;
extern const std::string IMG_BANNER_ARROW_BANNER_PNG;
extern const std::string IMG_CHATHISTORY_BG_ZIN_PNG;
extern const std::string IMG_CHATHISTORY_BG_ZOUT_PNG;
extern const std::string IMG_CHATHISTORY_LINE_PNG;
extern const std::string IMG_CHATHISTORY_ARROW_PNG;
extern const std::string IMG_CHATHISTORY_MINI_CARD_2CO_PNG;
extern const std::string IMG_CHATHISTORY_MINI_CARD_CARD_BACK_PNG;

// Shared by many screens - Cards and chips
extern const std::string IMG_CARD_CARD_BORDER_PNG;
extern const std::string IMG_CARD_CARD_BORDER_GREEN_PNG;
// Takes an int and then a C string, the same order as FRAME_CARD_D_S_PNG, but the result is a file
// path rather than a frame name. The same two arguments can fill either pattern, yet the results
// go to different lookups.
extern const std::string IMG_CARD_CARD_VEVI_D_S_PNG;
// Filled with text, whereas IMG_GAME_CHIP_D_PNG in the table group is filled with an int. Moving a
// call from one to the other means changing the argument as well as the constant.
extern const std::string IMG_CHIP_S_PNG;

// Table screens
extern const std::string IMG_GAME_BKG_WINNER_PNG;
extern const std::string IMG_GAME_IC_AUTO_EXIT_PNG;
// The extension is part of both value and identifier. Supplying this background in another format
// means changing the definition, and by the naming rule the identifier and its uses too. JPEG has
// no transparency, which suits a picture that covers what is behind it.
extern const std::string IMG_GAME_BKG_INGAME_JPG;
extern const std::string IMG_GAME_TABLE_CASINO_PNG;
extern const std::string IMG_GAME_POT_PNG;
extern const std::string IMG_GAME_BTN_CHAT_QUICK_PNG;
extern const std::string IMG_GAME_CDTIME_BIG_PNG;
extern const std::string IMG_GAME_IC_HOST_PNG;
extern const std::string IMG_GAME_CHIP_D_PNG;
extern const std::string IMG_GAME_BKG_THANHBAR_PNG;
extern const std::string IMG_GAME_GIRL_PNG;
extern const std::string IMG_GAME_BUBBLE_CHAT_PNG;
extern const std::string IMG_GAME_ICON_TIP_PNG;
extern const std::string IMG_GAME_BTN_CAMERA_PNG;
extern const std::string IMG_GAME_BOX_BET_BG_PNG;
extern const std::string IMG_GAME_BOXBET_CHIP_PNG;
extern const std::string IMG_GAME_ICON_DEALER_PNG;
extern const std::string IMG_GAME_INFO_USER_IC_BEER2_PNG;
// The text must match the file name exactly, including letter case, because some platforms,
// Android among them, look up packaged assets case-sensitively. The upper-case identifier hides
// the real case, so take it from the value or the file.
extern const std::string IMG_GAME_INFO_USER_IC_S_PNG;
extern const std::string IMG_GAME_INFO_USER_BKG_ICON_PNG;
extern const std::string IMG_GAME_MENU_GROUP_BTN_LEAVE_TABLE_PNG;
extern const std::string IMG_GAME_MENU_GROUP_BTN_CHANGE_TABLE_PNG;
extern const std::string IMG_GAME_MENU_GROUP_BTN_GUIDE_PNG;
extern const std::string IMG_GAME_MENU_GROUP_MUSIC_PNG;
extern const std::string IMG_GAME_MENU_GROUP_BTN_INVITE_TABLE_PNG;
extern const std::string IMG_GAME_MENU_GROUP_VOICE_PNG;
extern const std::string IMG_GAME_QUICKCHAT_TAB_EMO_ON_PNG;
extern const std::string IMG_GAME_QUICKCHAT_BG_QUICKCHAT_PNG;
// The on and off pictures are not declared in a regular order: the chat background stands between
// the two emoticon tabs. Do not reach the other state by stepping through the catalogue; name each
// constant.
extern const std::string IMG_GAME_QUICKCHAT_TAB_EMO_OFF_PNG;
extern const std::string IMG_GAME_QUICKCHAT_TAB_TEXT_ON_PNG;
extern const std::string IMG_GAME_QUICKCHAT_TAB_TEXT_OFF_PNG;
extern const std::string IMG_GAME_QUICKCHAT_BG_EMO_PNG;
extern const std::string IMG_GAME_QUICKCHAT_LINE_PNG;
extern const std::string IMG_GAME_QUICKCHAT_SMILEY_D_PNG;

// Table screens - Vevi tables
extern const std::string IMG_GAME_VEVI2_BANHER_VEVI2_PNG;
extern const std::string IMG_GAME_VEVI2_BG_COUNT_VEVI2_PNG;
extern const std::string IMG_GAME_VEVI2_BG_SLIDE_VEVI2_PNG;
extern const std::string IMG_GAME_VEVI2_BTN_SLIDE_VEVI2_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDEBAR_VEVI2_OFF_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDEBAR_VEVI2_ON_PNG;
extern const std::string IMG_GAME_VEVI2_ICCHIPBET_PNG;
// The 2 in VEVI2 is fixed text and the separate D is the only placeholder, so one int is passed.
extern const std::string IMG_GAME_VEVI2_VEVI_D_PNG;
extern const std::string IMG_GAME_VEVI2_BG_RULE_VEVI_PNG;
extern const std::string IMG_GAME_VEVI2_BGR_CHIP_BUTTON_PNG;
extern const std::string IMG_GAME_VEVI2_TABLE_JPG;
extern const std::string IMG_GAME_VEVI2_BG_DEALER_PNG;
// The X is a literal letter; only D and S on their own stand for placeholders. One int is enough:
// with 4, the number 4 replaces the %d and the X part stays unchanged.
extern const std::string IMG_GAME_VEVI2_X_D_PNG;
extern const std::string IMG_GAME_VEVI2_BG_RESULT_POS_PNG;
extern const std::string IMG_GAME_VEVI2_BG_TIME_SELECT_PNG;
extern const std::string IMG_GAME_VEVI2_BORD_SELECT_PNG;
extern const std::string IMG_GAME_VEVI2_TICK_BG_PNG;
extern const std::string IMG_GAME_VEVI2_TICK_IC_PNG;
extern const std::string IMG_GAME_VEVI2_LOSE_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDE_NEW_BG_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDE_NEW_BG_BOT_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDE_NEW_BG_TOP_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDE_NEW_LINE_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDE_NEW_SLIDE_PNG;
extern const std::string IMG_GAME_VEVI2_SLIDE_NEW_BOX_PNG;

// Table screens - Pokdeng
extern const std::string IMG_GAME_POKDENG_RIBBON_PNG;
extern const std::string IMG_GAME_POKDENG_BONUS_PNG;
extern const std::string IMG_GAME_POKDENG_BG_GUIDE_POK_PNG;
extern const std::string IMG_GAME_POKDENG_BG_GUIDE_POK1_PNG;

// Table screens - Show
extern const std::string IMG_GAME_SHOW_BG_RAISE_PNG;
extern const std::string IMG_GAME_SHOW_CB_NOT_PNG;
extern const std::string IMG_GAME_SHOW_CB_OK_PNG;
extern const std::string IMG_GAME_SHOW_BG_SLIDE_PNG;
extern const std::string IMG_GAME_SHOW_BG_PNG;
extern const std::string IMG_GAME_SHOW_BG_CHIP_PNG;
extern const std::string IMG_GAME_SHOW_BTN_ADD_PNG;
extern const std::string IMG_GAME_SHOW_BTN_SUB_PNG;
extern const std::string IMG_GAME_SHOW_IC_CHIP_PNG;
extern const std::string IMG_GAME_SHOW_NARROW_PNG;

// Table screens - Bohn
extern const std::string IMG_GAME_BOHN_BET10_PNG;
// The 10 and 20 are fixed names, not values of one pattern. A further number needs a new picture,
// a new constant and a new entry in the catalogue.
extern const std::string IMG_GAME_BOHN_BET20_PNG;
extern const std::string IMG_GAME_BOHN_BGBETCHIP_PNG;
extern const std::string IMG_GAME_BOHN_BGSCORE_PNG;
extern const std::string IMG_GAME_BOHN_BGLABELFLY_PNG;
extern const std::string IMG_GAME_BOHN_RULEEN_PNG;
// Two separate constants rather than a pattern with a language code, so the caller has to branch
// between them. A language without its own picture needs an explicit fallback in that branch.
extern const std::string IMG_GAME_BOHN_RULEMY_PNG;

// Table screens - Binh
extern const std::string IMG_GAME_MAUBINH_CHANGE_STACK_PNG;
extern const std::string IMG_GAME_MAUBINH_BLACK_MASK_PNG;
extern const std::string IMG_GAME_MAUBINH_BINH_LUNG_PNG;
extern const std::string IMG_GAME_MAUBINH_START_TIME_PNG;
// V and X are plain letters in the file names. These strings hold no placeholder and are used
// without formatting.
extern const std::string IMG_GAME_MAUBINH_ICON_V_PNG;
extern const std::string IMG_GAME_MAUBINH_ICON_X_PNG;
extern const std::string IMG_GAME_MAUBINH_BG_SCORE_PNG;
extern const std::string IMG_GAME_MAUBINH_CLOCK_PNG;
extern const std::string IMG_GAME_MAUBINH_BORDER_CARD_PNG;
extern const std::string IMG_GAME_MAUBINH_ICON_BOM_PNG;
extern const std::string IMG_GAME_MAUBINH_BG_BINH_JPG;
extern const std::string IMG_GAME_MAUBINH_TEXT_STRAIGHT_FLUSH_1_PNG;
extern const std::string IMG_GAME_MAUBINH_TEXT_ARRANGING_PNG;
extern const std::string IMG_GAME_MAUBINH_TEXT_READY_PNG;
extern const std::string IMG_GAME_MAUBINH_TEXT_SPECIAL_GRAND_DRAGON_PNG;

// Table screens - Rummy
extern const std::string IMG_GAME_RUMMY_BTN_GROUP_PNG;
extern const std::string IMG_GAME_RUMMY_GROUP_CARD_NOC_PNG;
extern const std::string IMG_GAME_RUMMY_GROUP_CARD_VIEW_PNG;
extern const std::string IMG_GAME_RUMMY_GROUP_RED_PNG;
extern const std::string IMG_GAME_RUMMY_GROUP_YELLOW_PNG;
extern const std::string IMG_GAME_RUMMY_GROUP_GREEN_PNG;
extern const std::string IMG_GAME_RUMMY_BTN_ADD_PNG;
extern const std::string IMG_GAME_RUMMY_BTN_SCORE_BOARD_PNG;
extern const std::string IMG_GAME_RUMMY_BKG_SCORE_PNG;
extern const std::string IMG_GAME_RUMMY_RULE_RUMMY_PNG;
extern const std::string IMG_GAME_RUMMY_GAME_REVIEW_WINNER_ICON_PNG;
extern const std::string IMG_GAME_RUMMY_BG_WAIT_PNG;
extern const std::string IMG_GAME_RUMMY_SP_CARD_EAT_PNG;
extern const std::string IMG_GAME_RUMMY_SP_CARD_LOCK_PNG;
// A separate picture from IMG_GAME_ICON_DEALER_PNG in the general table group. Replacing one does
// not affect the other.
extern const std::string IMG_GAME_RUMMY_ICON_DEALER_PNG;

// Table screens - Bau Cua
extern const std::string IMG_GAME_KOPROK_BGRULE_PNG;
extern const std::string IMG_GAME_KOPROK_WIN4_PNG;
extern const std::string IMG_GAME_KOPROK_WIN1_PNG;
extern const std::string IMG_GAME_KOPROK_WIN2_PNG;
// The 2B variant is why this set cannot be produced from an int pattern: a number alone yields 1,
// 2, 3 or 4 but not 2B. The constants are also not in numeric order, so select them by name and
// not by an offset.
extern const std::string IMG_GAME_KOPROK_WIN2B_PNG;
extern const std::string IMG_GAME_KOPROK_WIN3_PNG;
extern const std::string IMG_GAME_KOPROK_DICE_PNG;
// The whole name before the extension is the number, so with 6 it becomes 6 plus the extension
// inside this table's folder. A number with no picture still gives a valid-looking path, and the
// range has to be checked by the caller.
extern const std::string IMG_GAME_KOPROK_D_PNG;
extern const std::string IMG_GAME_KOPROK_BKG_GOLD_TABLE_PNG;
extern const std::string IMG_GAME_KOPROK_BTNSHOP_PNG;
extern const std::string IMG_GAME_KOPROK_BKG_TABLE_PNG;
extern const std::string IMG_GAME_KOPROK_LIST_GUIDE_PNG;
extern const std::string IMG_GAME_KOPROK_HISTORY_DOWNUPORIENTED_PNG;
// Pictures for this table are named KOPROK while its sounds are named BAUCUA. Search for both
// words when tracing everything the screen uses.
extern const std::string IMG_GAME_KOPROK_HISTORY_D_PNG;

// Login, home screen and table lobby
extern const std::string IMG_LOGIN_BKG_FORM_PNG;
extern const std::string IMG_LOGIN_BTN_FB_PNG;
extern const std::string IMG_LOGIN_BTN_LOGIN_PNG;
extern const std::string IMG_LOGIN_ICON_EXTRA_BONUS_PNG;
extern const std::string IMG_LOGIN_ICON_FB_PNG;
extern const std::string IMG_LOGIN_MODEL_PNG;
extern const std::string IMG_LOGIN_BTN_LANG_EN_PNG;
extern const std::string IMG_LOGIN_BTN_LANG_MYM_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_EVENT_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_GIFTCODE_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_CLOCK_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_SHARECODE_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_MISSION_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_DT_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_SHOP_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_KET_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_TOPGAME_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_FRIEND_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_FREECHIP_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_MAIL_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_SETTING_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_CHAT_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_MESSENGER_PNG;
extern const std::string IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG;
extern const std::string IMG_GAMELISTNEW_ICO_NOTIFY02_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_CHAT_NOTIFY_PNG;
extern const std::string IMG_GAMELISTNEW_IC_RANK_NEW_PNG;
extern const std::string IMG_GAMELISTNEW_BTN_VIP_BUDGET_PNG;
extern const std::string IMG_GAMELISTNEW_BG_INFO_PNG;
extern const std::string IMG_GAMELISTNEW_BG_VIP_PNG;
extern const std::string IMG_GAMELISTNEW_BKG_TOP_PNG;
extern const std::string IMG_GAMELISTNEW_ICON_VIP_PNG;
extern const std::string IMG_GAMELISTNEW_ICON_LEVEL_PNG;
extern const std::string IMG_GAMELISTNEW_ICON_CHIP_PNG;
extern const std::string IMG_GAMELISTNEW_ICON_SAFE_PNG;
extern const std::string IMG_GAMELISTNEW_BKG_DEFAULT_JPG;

// Login, home screen and table lobby - Game logos by game id
extern const std::string IMG_LOGO_D_PNG;
// The C string comes first and the int second, the reverse of the card patterns. With "en" and
// game id 5 the arguments are "en", 5. Copying the argument order from a card call would be
// undefined behaviour.
extern const std::string IMG_LOGO_TEXT_S_D_PNG;

// Login, home screen and table lobby
extern const std::string IMG_LOBBYNEW_BTN_TOPGAME_PNG;
extern const std::string IMG_LOBBYNEW_BTN_SEARCH_PNG;
extern const std::string IMG_LOBBYNEW_D_PNG;
extern const std::string IMG_LOBBYNEW_TEXT_BEST_ENG_PNG;
// Distinct from IMG_POPUPS_BASE_ICON_BACK_PNG, which belongs to the shared popup set. A new back
// arrow for the whole program means replacing both files.
extern const std::string IMG_LOBBYNEW_ICON_BACK_PNG;
extern const std::string IMG_LOBBYNEW_BKG_LOBBY_PNG;
extern const std::string IMG_LOBBYNEW_BKG_BLUE_PNG;
extern const std::string IMG_LOBBYNEW_TITLE_GAME_PNG;
extern const std::string IMG_LOBBYNEW_TITLE_ROOM_PNG;
extern const std::string IMG_LOBBYNEW_BG_AG_PNG;
extern const std::string IMG_LOBBYNEW_BG_BTNROOM_PNG;
extern const std::string IMG_LOBBYNEW_BTN_ROOM_PNG;
extern const std::string IMG_LOBBYNEW_EDB_IDROOM_PNG;

// Popups
extern const std::string IMG_POPUPS_CHAT_BTN_SEND_MESSAGE_PNG;
extern const std::string IMG_POPUPS_CREATETABLE_BKG_BAR_PNG;
extern const std::string IMG_POPUPS_CREATETABLE_BKG_MONEY_CREATE_TABLE_PNG;
extern const std::string IMG_POPUPS_CREATETABLE_BKG_SLID_BALL_PNG;
extern const std::string IMG_POPUPS_CREATETABLE_BKG_WARNING_BAR_PNG;
extern const std::string IMG_POPUPS_CREATETABLE_BTN_CIRCLE_PNG;
extern const std::string IMG_POPUPS_DAILYBONUS_BORDER_ACTIVE_PNG;
// One int fills the pattern. If the caller counts from zero but the files do not, the shift has to
// be made before formatting, since the pattern inserts the number unchanged.
extern const std::string IMG_POPUPS_DAILYBONUS_ICON_MONEY_D_PNG;
extern const std::string IMG_POPUPS_DT_HISOTY_PNG;
extern const std::string IMG_POPUPS_DT_ITEM_PNG;
extern const std::string IMG_POPUPS_DT_BGITEMCASHOUT_PNG;
extern const std::string IMG_POPUPS_DT_BGSTTCASHOUT_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_JPG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_SELECT_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_UNSELECT_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_MATCH_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_GRAY_CIRC_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_RED_CIRC_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BLUE_CIRC_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_INFOMATCH_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_INFO_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_STATE_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_SELECT_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BG_MONEYBET_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_CENTER1_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_CENTER2_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_LEFT1_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_LEFT2_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_TAB_LEFT3_PNG;
extern const std::string IMG_POPUPS_FOOTBALL_BLUE_BORDER_PNG;
extern const std::string IMG_POPUPS_FREECHIP_D_PNG;
extern const std::string IMG_POPUPS_FRIEND_BKG_CHAT_BUBBLE_PNG;
extern const std::string IMG_POPUPS_FRIEND_BTN_CHOOSE_DELETE_PNG;
extern const std::string IMG_POPUPS_FRIEND_BTN_ADD_FRIEND_PNG;
extern const std::string IMG_POPUPS_INVITE_BKG_TITLE_CODE_PNG;
extern const std::string IMG_POPUPS_INVITE_ICON_MESSAGE_PNG;
extern const std::string IMG_POPUPS_JACKPOT_CARD_D_PNG;
extern const std::string IMG_POPUPS_JACKPOT_BG_PNG;
extern const std::string IMG_POPUPS_JACKPOT_ROW_BLUE_PNG;
extern const std::string IMG_POPUPS_JACKPOT_BTN_CHIP_PNG;
extern const std::string IMG_POPUPS_JACKPOT_IC_CHIP_PNG;
extern const std::string IMG_POPUPS_JACKPOT_HELP_BOARD_PNG;
extern const std::string IMG_POPUPS_LEVEL_ICON_LEVEL_1_PNG;
extern const std::string IMG_POPUPS_LEVEL_ICON_LEVEL_2_PNG;
extern const std::string IMG_POPUPS_LEVEL_LEVEL_EXP_PNG;
extern const std::string IMG_POPUPS_LEVEL_1A_PNG;
extern const std::string IMG_POPUPS_LEVEL_1B_PNG;
extern const std::string IMG_POPUPS_LEVEL_2A_PNG;
extern const std::string IMG_POPUPS_LEVEL_2B_PNG;
// The set runs 1A, 1B, 2A, 2B, 3A, with no constant for 3B. Code that walks levels and letters in
// a regular grid must stop here instead of expecting five names to fill six places.
extern const std::string IMG_POPUPS_LEVEL_3A_PNG;
extern const std::string IMG_POPUPS_LEVEL_BONUS1_PNG;
extern const std::string IMG_POPUPS_LEVEL_BONUS2_PNG;
extern const std::string IMG_POPUPS_LEVEL_LOCK_PNG;
extern const std::string IMG_POPUPS_MAIL_BTN_DELETE_ALL_PNG;
extern const std::string IMG_POPUPS_MAIL_BTN_WRITE_MAIL_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_ADS_CHAT_FACEBOOK_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_ADS_SHARE_PHOTO_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_CONTACT_ADMIN_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_INFO_CONTACT_ADMIN_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_INFO_SHARE_CODE_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_INFO_SHARE_PHOTO_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_SHARE_CODE_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_SHARE_PHOTO_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_TOP_PNG;
extern const std::string IMG_POPUPS_MISSION_BKG_VERIFY_ACC_PNG;
extern const std::string IMG_POPUPS_MISSION_ICON_FACEBOOK_PNG;
extern const std::string IMG_POPUPS_MISSION_MYGAME_JPG;
extern const std::string IMG_POPUPS_PROFILE_BGR_INFO_ID_PNG;
extern const std::string IMG_POPUPS_PROFILE_ICO_HELP_PNG;
extern const std::string IMG_POPUPS_PROFILE_BGR_INFO_VIPPOINT_PNG;
extern const std::string IMG_POPUPS_PROFILE_ICO_EDIT_PNG;
extern const std::string IMG_POPUPS_PROFILE_ICO_ADD_PNG;
extern const std::string IMG_POPUPS_PROFILE_IC_PASS_PNG;
extern const std::string IMG_POPUPS_PROFILE_PROGRESS_PNG;
extern const std::string IMG_POPUPS_RANK_BTN_ADD_FRIEND_PNG;
extern const std::string IMG_POPUPS_RANK_BTN_ADDED_PNG;
extern const std::string IMG_POPUPS_RANK_BTN_VIEW_MORE_PNG;
// The rank is inserted as given, with no padding: 1 gives "1", not "01". Ranks beyond the supplied
// pictures need another display, because formatting does not tell whether the file exists.
extern const std::string IMG_POPUPS_RANK_ICO_TOP_D_PNG;
extern const std::string IMG_POPUPS_SEND_GIFT_BOX_TEXT_PNG;
extern const std::string IMG_POPUPS_SEND_GIFT_BTN_SEARCH_PNG;
extern const std::string IMG_POPUPS_SETTING_BTN_CHECKBOX_OFF_PNG;
// The off and on pictures form a two-state pair held in separate constants. If their sizes differ,
// the control changes size when toggled, so replace them together.
extern const std::string IMG_POPUPS_SETTING_BTN_CHECKBOX_ON_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_ARROW_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_CHANGE_LANGUAGE_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_FB_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_FEEDBACK_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_GROUP_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_MUSIC_PNG;
extern const std::string IMG_POPUPS_SETTING_ICON_SOUND_PNG;
extern const std::string IMG_POPUPS_SETTING_LINE_BLUE_BGR_PNG;
extern const std::string IMG_POPUPS_SHOP_ICON_ITEM_SHOP_PNG;
extern const std::string IMG_POPUPS_SHOP_ICON_BIGCHIP_PNG;
extern const std::string IMG_POPUPS_SHOP_TAB_ACTIVE_PNG;
extern const std::string IMG_POPUPS_SHOP_TAB_NORMAL_PNG;
extern const std::string IMG_POPUPS_SHOP_BKG_ITEM_PNG;
extern const std::string IMG_POPUPS_SHOP_BTNCLOSE_PNG;
extern const std::string IMG_POPUPS_SHOP_BG_LOGO_PNG;
extern const std::string IMG_POPUPS_SHOP_BTN_CALL_PNG;
// A constant added here needs three matching edits: this declaration, one definition, and an entry
// at the same position in the catalogue. A missing definition shows up as a link error once the
// constant is used, but a missing catalogue entry compiles and simply leaves the asset out of
// checks over the whole set.
extern const std::string IMG_POPUPS_SHOP_BTN_MESS_PNG;

// Every constant above, in declaration order (for checks over the whole set).
const std::vector<const std::string*>& catalogue();

}  // namespace res
