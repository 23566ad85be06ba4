<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LoginDlg</name>
    <message>
        <source>Auto Login</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>Current Server:</source>
        <translation>当前服务器:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>IP/Domain</source>
        <translation>IP/域名</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云</translation>
    </message>
    <message>
        <source>Please enter the username.</source>
        <translation>请输入用户名。</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>密码错误。</translation>
    </message>
    <message>
        <source>Incorrect username or password.</source>
        <translation>用户名或密码错误。</translation>
    </message>
    <message>
        <source>Your permission has been changed. Please log in again.</source>
        <translation>您的权限已变更，请重新登录。</translation>
    </message>
    <message>
        <source>User information changed. Please log in again.</source>
        <translation>用户信息已变更，请重新登录。</translation>
    </message>
    <message>
        <source>Server is restarting. Please log in again.</source>
        <translation>服务器正在重启，请重新登录。</translation>
    </message>
    <message>
        <source>Disconnected from server. Please log in again.</source>
        <translation>与服务器的连接已断开，请重新登录。</translation>
    </message>
    <message>
        <source>User role has been changed. Please log in again.</source>
        <translation>用户角色已变更，请重新登录。</translation>
    </message>
    <message>
        <source>The relevant organization(s) assigned to your role(s) has changed. Please log in again.</source>
        <translation>您的角色所分配的组织已变更，请重新登录。</translation>
    </message>
    <message>
        <source>An alarm subscription exception has occurred. Please log in again.</source>
        <translation>报警订阅出现异常，请重新登录。</translation>
    </message>
</context>
<context>
    <name>LoginCloudDevice</name>
    <message>
        <source>Select Device</source>
        <translation>选择设备</translation>
    </message>
    <message>
        <source>Please select one VMS device.</source>
        <translation>请选择一台VMS设备。</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>云账号</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please select one device.</source>
        <translation>请选择一台设备。</translation>
    </message>
</context>
</TS>
