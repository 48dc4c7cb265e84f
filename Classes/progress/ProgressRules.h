#pragma once
// Pure rules of the reward and progress popups: the daily-bonus calendar,
// the free-reward kinds, the countdown texts, the offer stepping and the
// letter ranges coloured inside a translated text. No engine here.

#include <cstdint>
#include <string>
#include <vector>

namespace progress {

// Today's cell (1..7) of a login-day counter: counter % 7 with 0 read as 7;
// a negative counter is brought into 1..7 the same way.
int dailyBonusToday(int64_t loginDay);
// Index into the flat calendar list of the amount of day 1..7; -1 outside.
int dailyBonusIndex(int day);
// Whether the day carries an extra amount (the list entry after its own).
bool dailyBonusHasExtra(int day);

// One free-reward kind with a positive amount, in list order.
struct FreeChipKind {
    int type;         // row type
    const char* key;  // text key
    int64_t amount;
    int claimType;  // "T" of the claim
};
// The kinds of the amounts "A", "O", "UV", "P", "V" whose amount is > 0.
std::vector<FreeChipKind> freeChipKinds(int64_t a, int64_t o, int64_t uv, int64_t p, int64_t v);

// "%H:%M:%S" of a number of seconds, hours modulo 24; "00:00:00" below 1.
std::string clockText(int64_t seconds);

// Offer stepping over end times (ms). An index outside the list is clamped
// into it first. Returns the first index, from it forward (wrapping, at most
// one round), whose end lies after nowMs; -1 when none (or the list is empty).
int32_t liveOfferFrom(const std::vector<uint64_t>& endTimes, int32_t index, int64_t nowMs);
// How many offers end after nowMs.
int countLiveOffers(const std::vector<uint64_t>& endTimes, int64_t nowMs);

// Byte ranges [begin, end) of the first `count` occurrences of `needle` in
// `text`, each searched after the end of the previous one; an empty needle
// gives none.
std::vector<std::pair<size_t, size_t>> occurrences(const std::string& text, const std::string& needle, int count);

// The text message of the share-code mission: tag, code, line break, link.
std::string shareCodeMessage(const std::string& hashTag, int64_t code, const std::string& link);

}  // namespace progress

// The offer countdown: the time until five minutes before the end, signed,
// as the time label's text; "00:00:00" once that is over.
std::string toTimeFormat(unsigned long long nowMs, unsigned long long endMs);
