// Keeps the client library non-empty while its subsystems are being built.
