/*
 * Builds clips from content in two passes. The first reads each clip's fields, tracks and events,
 * mirrors tracks where asked and then smooths them. The second links clips by index, which needs
 * the whole list, as a clip may name one that comes after it. Input that breaks a rule is reported
 * through Fail on the node to blame.
 */
#include "engine/animation/clip_reader.h"

#include <algorithm>

#include "engine/content/fields.h"

namespace Engine {
namespace {

struct ClipFields {
    Clip clip;
    // Absent means no mirroring, while 0 mirrors in step with the original.
    std::optional<float> mirror;

    void Describe(Fields& fields) {
        fields.Add("length", clip.length).Above(0);
        fields.Add("loop", clip.loop);
        fields.Add("linear", clip.linear);
        fields.Add("trigger", clip.trigger);
        fields.Add("locked", clip.locked);
        fields.Add("overlay", clip.overlay);
        fields.Add("mirror", mirror).Between(0, 1);
    }
};

float ReadTime(const ContentNode& node) {
    const float time = node.AsFloat();
    if (time < 0 || time > 1) node.Fail("must be a share of the clip's length, from 0 to 1");
    return time;
}

Vector3 JointPose::*ReadProperty(const ContentNode& node) {
    constexpr auto kNames = std::to_array<std::string_view>({"move", "turn", "scale"});
    // Must keep the order of kNames, as the index picked there is used here.
    constexpr std::array kProperties{&JointPose::move, &JointPose::turn, &JointPose::scale};
    return kProperties[Detail::PickName(node, kNames)];
}

Track ReadTrack(const ContentNode& line, const Skeleton& skeleton, float scale) {
    const std::vector<ContentNode> items = line.Items();
    // Smooth and Track::Sample read the first and last key without asking, so a track needs one.
    if (items.size() < 3) line.Fail("must be a joint, a property and at least one key");

    Track track;
    track.joint = skeleton.Require(items[0].AsString(), items[0]);
    track.property = ReadProperty(items[1]);
    // Only moves are lengths; turns are degrees and scales are ratios, so the model's scale leaves
    // them alone.
    const float factor = track.property == &JointPose::move ? scale : 1;
    for (const ContentNode& key : std::span(items).subspan(2)) {
        const auto numbers = LoadValue<std::array<float, 4>>(key);
        const float time = ReadTime(key.Items().front());
        // Equal times would make Chord divide by zero.
        if (!track.keys.empty() && time <= track.keys.back().time) key.Fail("must come later than the key before it");
        track.keys.push_back({time, Vector3{numbers[1], numbers[2], numbers[3]} * factor, {}});
    }
    return track;
}

void MirrorTracks(Clip& clip, const Skeleton& skeleton, float phase) {
    // Walks a copy, as push_back may move the tracks in memory.
    for (Track track : std::vector(clip.tracks)) {
        track.joint = skeleton.Twin(track.joint);
        const auto same = [&](const Track& t) { return t.joint == track.joint && t.property == track.property; };
        // A track given for the twin wins over a mirrored one. A joint without a twin is its own,
        // so it finds its own track here and is skipped too.
        if (std::any_of(clip.tracks.begin(), clip.tracks.end(), same)) continue;

        for (Track::Key& key : track.keys) {
            // The mirror plane is x = 0: a move flips along x, a turn flips about y and z, so a
            // turn of (10, 20, 30) becomes (10, -20, -30). Scale stays as it is.
            if (track.property == &JointPose::move) key.value = Scale(key.value, {-1, 1, 1});
            if (track.property == &JointPose::turn) key.value = Scale(key.value, {1, -1, -1});
        }
        // Without a loop, a phase would only skip the start of the movement.
        track.phase = clip.loop ? phase : 0;
        clip.tracks.push_back(std::move(track));
    }
}

Clip::Event ReadEvent(const ContentNode& node) {
    const std::vector<ContentNode> items = node.Items();
    if (items.size() != 2) node.Fail("must be a time and a name");
    return {ReadTime(items[0]), items[1].AsString()};
}

Clip ReadClip(std::string_view name, const ContentNode& node, const Skeleton& skeleton, float scale) {
    ClipFields given;
    LoadFields(given, node, {}, {"keys", "events", "next", "blend"});
    Clip& clip = given.clip;
    clip.name = name;
    if (const auto keys = node.Find("keys")) {
        for (const ContentNode& line : keys->Items()) clip.tracks.push_back(ReadTrack(line, skeleton, scale));
    }
    if (given.mirror) MirrorTracks(clip, skeleton, *given.mirror);
    // Comes after mirroring, so that the copies get slopes from their own values.
    for (Track& track : clip.tracks) track.Smooth(clip.loop);
    if (const auto events = node.Find("events")) {
        for (const ContentNode& event : events->Items()) clip.events.push_back(ReadEvent(event));
    }
    return clip;
}

int ClipNamedBy(const ContentNode& name, const std::vector<Clip>& clips) {
    const std::string_view wanted = name.AsString();
    const auto found =
        std::find_if(clips.begin(), clips.end(), [wanted](const Clip& clip) { return clip.name == wanted; });
    if (found == clips.end()) name.Fail("names no clip of this model");
    return static_cast<int>(found - clips.begin());
}

/// Reads the members that name other clips.
void Link(Clip& clip, const ContentNode& node, const std::vector<Clip>& clips) {
    if (const auto next = node.Find("next")) {
        if (clip.loop) next->Fail("is never reached, because the clip loops");
        clip.next = ClipNamedBy(*next, clips);
    }
    // A looping clip may have no "next", so this refuses an overlay that loops as well.
    if (clip.overlay && (clip.next < 0 || !clips[clip.next].loop)) node.Fail("needs a \"next\" that loops to lie over");
    if (const auto blend = node.Find("blend")) {
        blend->AllowOnly({"float", "to"});
        clip.blendFloat = (*blend)["float"].AsString();
        clip.blendTo = ClipNamedBy((*blend)["to"], clips);
        if (!clip.loop || !clips[clip.blendTo].loop) blend->Fail("needs two clips that loop");
    }
}

}  // namespace

std::vector<Clip> ReadClips(const ContentNode& clips, const Skeleton& skeleton, float scale) {
    std::vector<Clip> read;
    for (const auto& [name, node] : clips.Members()) read.push_back(ReadClip(name, node, skeleton, scale));
    for (Clip& clip : read) Link(clip, clips[clip.name], read);
    return read;
}

}  // namespace Engine
