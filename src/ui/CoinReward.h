#pragma once
// Pays coins from an offer: the wallet, coins flying from `from` (when given) to the counter, the
// coin sound and the counter's new value.

class Transform;

namespace CoinReward {

void Pay(int coins, const Transform* from);
// The same without the wallet, for coins already credited (saved together with their grant).
void Show(const Transform* from);

}  // namespace CoinReward
