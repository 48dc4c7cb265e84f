/*
 * Reduces skeleton JSON to what playback needs: bounds, skin names, and animation names with
 * durations. parse reads the text into a RapidJSON document, fills a local object section by
 * section and moves it to the caller's object at the very end, so a failure leaves that object
 * untouched. Inside a valid document, missing or mistyped values fall back instead of failing.
 * Lookups are linear scans over the resulting lists.
 */
#ifndef RAPIDJSON_HAS_STDSTRING
// Has to be set before the first RapidJSON header, which reads it.
#define RAPIDJSON_HAS_STDSTRING 1
#endif

#include "engine/spine/SkeletonData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Caps key times and, in parse, also the size and offset of the bounds.
constexpr double MAX_DURATION = 1e6;

using Value = rapidjson::Value;

double numberOr(const Value& object, const char* key, double fallback) {
    if (!object.IsObject()) return fallback;
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber()) return fallback;
    const double v = it->value.GetDouble();
    return std::isfinite(v) ? v : fallback;
}

// Largest "time" number anywhere inside the value; -1 when there is none.
// Iterative, so deep nesting cannot exhaust the stack.
double largestKeyTime(const Value& animation) {
    double largest = -1.0;
    // The pointers stay valid because nothing changes the document during the walk, and visiting
    // order does not matter for a maximum.
    std::vector<const Value*> pending{&animation};
    while (!pending.empty()) {
        const Value* v = pending.back();
        pending.pop_back();
        if (v->IsObject()) {
            for (auto it = v->MemberBegin(); it != v->MemberEnd(); ++it) {
                // Key times of 0.5 and 1.2 in separate timelines give 1.2. Negative times are
                // skipped, so an animation with no others reports -1, as if it had none.
                if (it->name.IsString() && it->name == "time" && it->value.IsNumber()) {
                    const double t = it->value.GetDouble();
                    if (std::isfinite(t) && t >= 0.0) largest = std::max(largest, std::min(t, MAX_DURATION));
                } else if (it->value.IsObject() || it->value.IsArray()) {
                    pending.push_back(&it->value);
                }
            }
        } else if (v->IsArray()) {
            for (auto it = v->Begin(); it != v->End(); ++it) {
                if (it->IsObject() || it->IsArray()) pending.push_back(&*it);
            }
        }
    }
    return largest;
}

}  // namespace

SkeletonData SkeletonData::makeDefault() {
    SkeletonData data;
    data._skins.push_back("default");
    return data;
}

bool SkeletonData::parse(const std::string& json, float scale, SkeletonData& out, std::string* error) {
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        if (error) {
            *error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                     std::to_string(doc.GetErrorOffset());
        }
        return false;
    }
    if (!doc.IsObject()) {
        if (error) *error = "the document is not a JSON object";
        return false;
    }
    // A zero, negative or non-finite scale counts as 1, so it cannot flip or collapse the bounds.
    if (!(std::isfinite(scale) && scale > 0.f)) scale = 1.f;

    SkeletonData data;
    auto skeleton = doc.FindMember("skeleton");
    if (skeleton != doc.MemberEnd() && skeleton->value.IsObject()) {
        const Value& s = skeleton->value;
        // The fallback of -1 marks a missing size, and a negative size in the file is treated
        // alike: both give DEFAULT_SIZE. At scale 0.5 a width of 200 becomes 100 and a missing one
        // 50.
        const double width = numberOr(s, "width", -1.0);
        const double height = numberOr(s, "height", -1.0);
        const float w = width >= 0.0 ? static_cast<float>(std::min(width, MAX_DURATION)) : DEFAULT_SIZE;
        const float h = height >= 0.0 ? static_cast<float>(std::min(height, MAX_DURATION)) : DEFAULT_SIZE;
        const float x = static_cast<float>(std::max(-MAX_DURATION, std::min(numberOr(s, "x", 0.0), MAX_DURATION)));
        const float y = static_cast<float>(std::max(-MAX_DURATION, std::min(numberOr(s, "y", 0.0), MAX_DURATION)));
        data._bounds = Rect(x * scale, y * scale, w * scale, h * scale);
        auto version = s.FindMember("spine");
        if (version != s.MemberEnd() && version->value.IsString()) data._version = version->value.GetString();
    } else {
        data._bounds = Rect(0.f, 0.f, DEFAULT_SIZE * scale, DEFAULT_SIZE * scale);
    }

    auto skins = doc.FindMember("skins");
    // Two layouts are accepted: an object whose keys are the skin names, or an array of objects
    // that each carry a "name". Array items without a string name are skipped.
    if (skins != doc.MemberEnd() && skins->value.IsObject()) {
        for (auto it = skins->value.MemberBegin(); it != skins->value.MemberEnd(); ++it) {
            if (it->name.IsString()) data._skins.emplace_back(it->name.GetString(), it->name.GetStringLength());
        }
    } else if (skins != doc.MemberEnd() && skins->value.IsArray()) {
        for (auto it = skins->value.Begin(); it != skins->value.End(); ++it) {
            if (!it->IsObject()) continue;
            auto name = it->FindMember("name");
            if (name != it->MemberEnd() && name->value.IsString()) {
                data._skins.emplace_back(name->value.GetString(), name->value.GetStringLength());
            }
        }
    }
    // Keeps the list from being empty. A file that names only other skins does not get "default"
    // added.
    if (data._skins.empty()) data._skins.push_back("default");

    auto animations = doc.FindMember("animations");
    if (animations != doc.MemberEnd() && animations->value.IsObject()) {
        for (auto it = animations->value.MemberBegin(); it != animations->value.MemberEnd(); ++it) {
            if (!it->name.IsString()) continue;
            Animation animation;
            animation.name.assign(it->name.GetString(), it->name.GetStringLength());
            const double largest = largestKeyTime(it->value);
            // A largest time of 0 is a real result: an animation keyed only at 0 lasts 0 s, and
            // only one without usable key times gets the default.
            animation.duration = largest >= 0.0 ? static_cast<float>(largest) : DEFAULT_ANIMATION_DURATION;
            data._animations.push_back(std::move(animation));
        }
    }
    out = std::move(data);
    return true;
}

// With duplicate names the first in file order wins. The pointer refers into _animations, so it
// holds only while this object lives and is not assigned to.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& a : _animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool SkeletonData::hasSkin(const std::string& name) const {
    return std::find(_skins.begin(), _skins.end(), name) != _skins.end();
}

}  // namespace engine
