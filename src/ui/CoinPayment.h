#pragma once
// The coin payment of an offer: the coins credited, flown from a point to the coin counter, the
// coin-gain sound and the counter refreshed.

class Transform;

namespace CoinPayment {
// `from` may be null: no coins fly then.
void Pay(int coins, const Transform* from);
}  // namespace CoinPayment
