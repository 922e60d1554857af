// Keeps the app library non-empty before every piece exists.
