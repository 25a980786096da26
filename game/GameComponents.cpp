// The game's behaviour components register here as they arrive.
