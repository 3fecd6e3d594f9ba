/*
 * Two scene texts as raw-string constants, shared by the tests that read them. The larger one has
 * chained sequences, a callback and a sound cue, an outlet, block callbacks and keyframes on
 * several channels; the smaller one is a single node with one short sequence. Tests compare
 * positions, names, counts and frame timings against these numbers, so an edit here can change
 * what they must expect.
 */
#pragma once
// Scenes shared by the reader tests and the fuzz pass.

namespace quarto_test {

// The node hero is keyed in both sequences, position and visible in 0 but only rotation in 1, so
// the chain from 0 to 1 also shows what happens to channels the second one leaves out.
constexpr const char* kTreeScene = R"({
  "version": 1,
  "documentControllerName": "Doc",
  "sequences": [
    {"id": 0, "name": "move", "duration": 1.0, "chainedSequenceId": 1,
     "callbacks": [{"time": 0.5, "name": "half", "target": "document"}],
     "sounds": [{"time": 0.25, "file": "click.wav", "pitch": 1.5, "gain": 0.5}]},
    {"id": 1, "name": "back", "duration": 0.5}
  ],
  "root": {
    "class": "Layer",
    "properties": {"name": "root", "contentSize": [100, 50]},
    "children": [
      {"class": "Sprite", "properties": {"name": "hero", "position": [0, 0], "opacity": 200},
       "memberVar": {"target": "owner", "name": "hero"},
       "animated": {
         "0": {"position": [{"time": 0, "value": [0, 0], "easing": {"type": "in", "rate": 2}},
                            {"time": 1, "value": [100, 0]}],
               "visible": [{"time": 0, "value": true}, {"time": 0.5, "value": false, "easing": "instant"}]},
         "1": {"rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90, "easing": "linear"}]}
       }},
      {"class": "Menu", "children": [
        {"class": "MenuItem", "properties": {"name": "a"},
         "callbacks": [{"selector": "onA:", "target": "owner", "kind": "block"}]},
        {"class": "MenuItem", "properties": {"name": "b"},
         "callbacks": [{"selector": "onB:", "target": "owner", "kind": "block"}]}
      ]},
      {"class": "LayerColor", "properties": {"color": [10, 20, 30], "skew": [1, 2], "scale": 0.5}}
    ]
  }
})";

// The last key sits exactly on the sequence's 0.1 s end, and autoPlaySequenceId has to name a
// listed id for the scene to be accepted.
constexpr const char* kSmallScene = R"({"autoPlaySequenceId": 0,
  "sequences": [{"id": 0, "name": "s", "duration": 0.1}],
  "root": {"class": "Node", "animated": {"0": {"scale": [{"time": 0, "value": [1, 1]},
                                                         {"time": 0.1, "value": [2, 2], "easing": "bounceOut"}]}}}})";

}  // namespace quarto_test
