// A world where nothing happens: every entry point the engine calls is empty.

void() main = {};
void() worldspawn = {};
void() info_player_start = {};
void() info_player_deathmatch = {};
void() StartFrame = {};
void() PlayerPreThink = {};
void() PlayerPostThink = {};
void() ClientKill = {};
void() ClientConnect = {};
void() PutClientInServer = {};
void() ClientDisconnect = {};
void() SetNewParms = {};
void() SetChangeParms = {};
