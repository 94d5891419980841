/*
 * Parses a text as JSON, changes one randomly drawn node and prints the tree back as text. One
 * generator, seeded by the caller, makes all the draws, so the same text and seed give the same
 * mutation. The tree cannot carry an overflowing number, so it travels as a marker string that is
 * swapped for digits in the printed text.
 */
#include "JsonMutator.h"

#include <random>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// A number JSON can spell but a double cannot hold; written into the text after the dump.
constexpr const char* kOverflowMarker = "\x01overflow\x01";

// The list holds the node itself before its descendants, so it is never empty. The pointers lead
// into the tree and may dangle once it is changed, which is why one list serves a single mutation.
void CollectNodes(json& node, std::vector<json*>& nodes) {
  nodes.push_back(&node);
  if (node.is_structured())
    for (json& child : node) CollectNodes(child, nodes);
}

json Replacement(std::mt19937& random) {
  static const std::vector<json> values{
      json(5),       json(-1),          json(0),       json("abc"),        json(""),         json("."),
      json(1e308),   json(-1e308),      json(1e30),    json(2147483648LL), json(-2147483649LL), json(nullptr),
      json(true),    json::array(),     json::object(), json::array({1}),  json(kOverflowMarker), json(0.5),
      json("../outside.tx"), json("/etc/passwd"),
  };
  return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
}

void Mutate(json& root, std::mt19937& random) {
  std::vector<json*> nodes;
  CollectNodes(root, nodes);
  json& node = *nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(random)];
  // A draw that does not suit the node, such as removing a field from a string, leaves the tree
  // unchanged.
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0: node = Replacement(random); break;
    case 1:  // a field or an element removed
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, std::uniform_int_distribution<size_t>(0, node.size() - 1)(random));
        node.erase(it);
      } else if (node.is_array() && !node.empty()) {
        node.erase(std::uniform_int_distribution<size_t>(0, node.size() - 1)(random));
      }
      break;
    case 2:  // an element repeated
      if (node.is_array() && !node.empty()) node.push_back(node[std::uniform_int_distribution<size_t>(0, node.size() - 1)(random)]);
      break;
    case 3: node = json::array({node}); break;  // one level deeper
    default:  // a number scaled
      // The product is a double even for an integer: 5 times 1000 prints as 5000.0.
      if (node.is_number()) node = node.get<double>() * std::vector<double>{-1.0, 1000.0, 1e-6, 1e12}[random() % 4];
      break;
  }
}

}  // namespace

std::optional<std::string> MutateJson(const std::string& text, uint32_t seed) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return std::nullopt;
  std::mt19937 random(seed);
  Mutate(root, random);
  std::string out = root.dump();
  // Dumping the marker gives it the quotes and escapes it has in the output. Replacing the quotes
  // too leaves a bare number there.
  const std::string marker = json(kOverflowMarker).dump();
  for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at)) out.replace(at, marker.size(), "1e400");
  return out;
}
