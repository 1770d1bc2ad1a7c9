// The content pack the loader harnesses fuzz: the shipped pack's data files copied once into a
// temporary folder; each run writes the fuzzer's input over one file and loads it with a fresh
// engine and pack, so that nothing carries over from one input to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class ContentPack;
}  // namespace engine

namespace fuzz {

// The folder of the copied pack (made on first use, removed at exit).
const std::string& PackDir();
// Writes bytes to a file of the pack (folders made as needed).
void WritePackFile(const std::string& rel, const uint8_t* data, size_t size);
void WritePackFile(const std::string& rel, std::string_view text);
// Opens the pack with a fresh engine (physics, render, audio and UI kinds) and calls `fn`
// when it opened; returns whether it did.
bool WithPack(const std::function<void(engine::Engine&, engine::ContentPack&)>& fn);

}  // namespace fuzz
